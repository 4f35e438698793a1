#pragma once

namespace textfiles {

// One writer at a time: a rewrite or an append holds this lock on the file
// it writes until its last byte is written. It belongs to the open file (not
// to the process), so hard links and any other name of the file meet the
// same lock, in this program and in any other that asks for it; it goes
// with the last descriptor of that open file, also when the program is
// killed. Never waits: returns 0, EWOULDBLOCK while another open file holds
// it, or another errno value. A file system without locks, or a file open
// for reading only, is not locked (0): what writes it meets no lock either.
int LockForWriting(int fd);

} // namespace textfiles
