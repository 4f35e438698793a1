/*
 * Gives a file one special trait per data row, runs an analysis or a save-as on it, and checks
 * that the trait came through. The status of the file and the entries of its folder are recorded
 * after the trait is set up and compared again at the end; the bytes and the trait itself are
 * checked straight after the command, under the same user. Two traits matter only to an
 * unprivileged user, so their rows run as one. TMPDIR points to a fresh folder for each test, so
 * that leftover private copies can be seen.
 */
#include "tst_rewritesafety.h"

#include "ChildProcess.h"
#include "RewriteSafetyHelpers.h"
#include "support/ShownTexts.h"

#include <QFile>
#include <QTest>

#include <array>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

// What a rewrite keeps of the file beyond its text.

using namespace files;
using namespace testing;
using Command = TestRewriteSafety::Command;
using Trait = TestRewriteSafety::Trait;

namespace {

constexpr char AttributeName[] = "user.origin";
constexpr char AccessListName[] = "system.posix_acl_access";
constexpr char DefaultAccessListName[] = "system.posix_acl_default";

struct stat StatusOf(const QString &path) {
  // Zeroed first, so a failed call yields zeros rather than stray bytes. A link is reported as
  // itself, not as the file it leads to.
  struct stat status {};
  ::lstat(Encoded(path).constData(), &status);
  return status;
}

QByteArray AttributeOf(const QString &path, const char *name) {
  QByteArray value(4096, '\0');
  const ssize_t size = ::lgetxattr(Encoded(path).constData(), name, value.data(), 4096);
  return size < 0 ? QByteArrayLiteral("<none>") : value.left(size);
}

// An access list in the kernel's form: the owner may read and write, the
// user "nobody" may read, the group and others nothing beyond the mask.
QByteArray AccessList() {
  struct Entry {
    quint16 tag, permissions;
    quint32 id;
  };
  constexpr quint32 Undefined = 0xffffffff;
  // The kernel wants the entries in this order of tags. The mode bits follow from them: 6 for the
  // owner, 4 from the mask, 0 for others, hence the 0640 expected later.
  const std::array<Entry, 5> entries{{{0x01, 6, Undefined},
                                      {0x02, 4, testing::NobodyId},
                                      {0x04, 4, Undefined},
                                      {0x10, 4, Undefined},
                                      {0x20, 0, Undefined}}};
  QByteArray bytes;
  const quint32 version = 2;
  bytes.append(reinterpret_cast<const char *>(&version), sizeof version);
  // Fields go in one by one, 8 bytes an entry: 4 + 5 * 8 = 44 bytes in all.
  for (const Entry &entry : entries) {
    bytes.append(reinterpret_cast<const char *>(&entry.tag), 2);
    bytes.append(reinterpret_cast<const char *>(&entry.permissions), 2);
    bytes.append(reinterpret_cast<const char *>(&entry.id), 4);
  }
  return bytes;
}

// Returns -1 when the file cannot be opened or its file system has no such flags.
int InodeFlagsOf(const QString &path) {
  const int fd = ::open(Encoded(path).constData(), O_RDONLY | O_CLOEXEC);
  int flags = -1;
  if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0)
    flags = -1;
  if (fd >= 0)
    ::close(fd);
  return flags;
}

bool SetInodeFlags(const QString &path, int flags) {
  const int fd = ::open(Encoded(path).constData(), O_RDONLY | O_CLOEXEC);
  int current = InodeFlagsOf(path);
  // The call below replaces the whole set, so the new flags are added to those already there. A
  // failed read stays negative, as -1 with any bit added is still -1, and then nothing is set.
  current |= flags;
  const bool set = fd >= 0 && current >= 0 && ::ioctl(fd, FS_IOC_SETFLAGS, &current) == 0;
  if (fd >= 0)
    ::close(fd);
  return set;
}

} // namespace

void TestRewriteSafety::init() {
  QVERIFY(startCase());
  temporaryFolder = std::make_unique<QTemporaryDir>();
  QVERIFY(temporaryFolder->isValid());
  // Private copies go to the system's temporary folder: this one, to be looked at.
  savedTemporaryFolder = qgetenv("TMPDIR");
  qputenv("TMPDIR", Encoded(temporaryFolder->path()));
}

// The folder's mode comes back first: the read-only case leaves it at 0555, where an ordinary user
// can delete nothing.
void TestRewriteSafety::cleanup() {
  ::chmod(Encoded(dir->path()).constData(), 0755);
  // Every journal was removed, or used by the test that left it.
  QCOMPARE(stateFolder->journalNames(), QStringList());
  stateFolder.reset();
  // Null means the variable was not set before, which differs from set but empty.
  if (savedTemporaryFolder.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", savedTemporaryFolder);
}

void TestRewriteSafety::runCommand(Command command, const QString &path) {
  // Queued before the command starts, because the command asks for its file while it runs.
  platform->dialogAnswers.push_back(path);
  if (command == Command::Analyse)
    commands->AnalyseFile();
  else
    commands->SaveResultAs();
}

void TestRewriteSafety::rewriteKeepsWhatTheFileIs_data() {
  QTest::addColumn<Trait>("trait");
  QTest::addColumn<Command>("command");
  const std::array<std::pair<const char *, Trait>, 8> traits{{
      {"hard link", Trait::HardLink},
      {"extended attribute", Trait::ExtendedAttribute},
      {"access list", Trait::AccessList},
      {"no access list in a folder that gives one", Trait::FolderAccessList},
      {"set-user-id bit", Trait::SetUserId},
      {"another owner's writable file", Trait::OtherOwner},
      {"writable file in a read-only folder", Trait::ReadOnlyFolder},
      {"inode flag (no dump)", Trait::InodeFlag},
  }};
  // Each trait meets both commands, 16 rows in all.
  for (const auto &[name, trait] : traits) {
    QTest::addRow("%s, analysis", name) << trait << Command::Analyse;
    QTest::addRow("%s, save-as", name) << trait << Command::SaveAs;
  }
}

void TestRewriteSafety::rewriteKeepsWhatTheFileIs() {
  QFETCH(Trait, trait);
  QFETCH(Command, command);
  const QString path = pathOf("values.txt");
  // An analysis needs values to read; a save-as only needs older text to replace.
  QVERIFY(WriteBytes(path, command == Command::Analyse ? Values : QByteArray("old\r\n")));
  const QByteArray file = Encoded(path);
  switch (trait) {
  case Trait::HardLink:
    QCOMPARE(::link(file.constData(), Encoded(pathOf("second name.txt")).constData()), 0);
    break;
  case Trait::ExtendedAttribute:
    // The length 7 leaves out the terminating null, so the value reads back as exactly "scanner".
    if (::setxattr(file.constData(), AttributeName, "scanner", 7, 0) != 0)
      QSKIP("this file system keeps no user attributes");
    break;
  case Trait::AccessList:
    if (::setxattr(file.constData(), AccessListName, AccessList().constData(),
                   size_t(AccessList().size()), 0) != 0)
      QSKIP("this file system keeps no access lists");
    break;
  case Trait::FolderAccessList:
    // New files in the folder get an access list; the file has none.
    if (::setxattr(Encoded(dir->path()).constData(), DefaultAccessListName,
                   AccessList().constData(), size_t(AccessList().size()), 0) != 0)
      QSKIP("this file system keeps no access lists");
    // Set explicitly, so that the mode compared later does not depend on the umask.
    QCOMPARE(::chmod(file.constData(), 0664), 0);
    break;
  case Trait::SetUserId:
    QCOMPARE(::chmod(file.constData(), 04755), 0);
    break;
  case Trait::OtherOwner:
    if (!testing::RunningAsRoot())
      QSKIP("only root can make a file of another owner");
    // The file stays root's while the command runs as another user, so a new file in its place
    // would change the owner.
    QCOMPARE(::chmod(file.constData(), 0666), 0); // root's, writable by all
    break;
  case Trait::ReadOnlyFolder:
    // The file must belong to the user who will rewrite it; the folder alone is what refuses new
    // entries.
    if (testing::RunningAsRoot())
      QCOMPARE(::chown(file.constData(), testing::NobodyId, testing::NobodyId), 0);
    QCOMPARE(::chmod(Encoded(dir->path()).constData(), 0555), 0);
    break;
  case Trait::InodeFlag:
    if (!SetInodeFlags(path, FS_NODUMP_FL))
      QSKIP("this file system keeps no inode flags");
    break;
  }
  // Taken after the trait is set up, since a second name or a change of owner alters these values
  // too.
  const struct stat before = StatusOf(path);
  const QStringList entriesBefore = FolderEntries(dir->path());

  // Root passes over permission bits, so as root neither case would restrict anything.
  const bool asOrdinaryUser = trait == Trait::OtherOwner || trait == Trait::ReadOnlyFolder;
  const auto run = [&] {
    runCommand(command, path);
    checkTraitKept(trait, command, path);
  };
  if (asOrdinaryUser) {
    // Root made the temporary folder for itself alone; the ordinary user needs it for private
    // copies.
    if (testing::RunningAsRoot())
      QCOMPARE(::chown(Encoded(temporaryFolder->path()).constData(), testing::NobodyId,
                       testing::NobodyId),
               0);
    testing::RunAsOrdinaryUser(dir->path(), run);
  } else {
    run();
  }
  // A failed check inside the lambda or the helper returns only from there, so the failure has to
  // be asked for here.
  if (QTest::currentTestFailed())
    return;

  const struct stat after = StatusOf(path);
  QCOMPARE(after.st_uid, before.st_uid);
  QCOMPARE(after.st_gid, before.st_gid);
  // Rewritten in place exactly where a new file would have changed it.
  const bool inPlace =
      trait == Trait::HardLink || trait == Trait::OtherOwner || trait == Trait::ReadOnlyFolder;
  // A replacement would split the two names, change the owner, or be impossible in the folder. For
  // the other five traits the inode is not checked.
  if (inPlace)
    QCOMPARE(after.st_ino, before.st_ino);
  QCOMPARE(FolderEntries(dir->path()), entriesBefore);
  QCOMPARE(FolderEntries(temporaryFolder->path()), QStringList());
}

// What the command must have done, checked where it ran.
void TestRewriteSafety::checkTraitKept(Trait trait, Command command, const QString &path) {
  const QByteArray expected = command == Command::Analyse ? FileOf(ValueRows) : SavedResult();
  QCOMPARE(ReadBytes(path), expected);
  if (command == Command::Analyse) {
    QCOMPARE(platform->messages.size(), 1u); // the confirmation alone
    QCOMPARE(platform->opened.size(), 1u);
  } else {
    QVERIFY(platform->messages.empty());
    QCOMPARE(statusTexts, QStringList{path});
  }
  const struct stat status = StatusOf(path);
  switch (trait) {
  case Trait::HardLink:
    QCOMPARE(status.st_nlink, nlink_t(2));
    // The other name must show the new text as well, which it would not if the first name had been
    // given a new file.
    QCOMPARE(ReadBytes(pathOf("second name.txt")), expected);
    break;
  case Trait::ExtendedAttribute:
    QCOMPARE(AttributeOf(path, AttributeName), QByteArray("scanner"));
    break;
  case Trait::AccessList:
    QCOMPARE(AttributeOf(path, AccessListName), AccessList());
    QCOMPARE(int(status.st_mode & 07777), 0640); // the group bits show the mask
    break;
  case Trait::FolderAccessList:
    // A file newly created in this folder would have inherited a list, so finding none shows that
    // it was not passed on.
    QCOMPARE(AttributeOf(path, AccessListName), QByteArray("<none>"));
    QCOMPARE(int(status.st_mode & 07777), 0664);
    break;
  case Trait::SetUserId:
    // The one trait that must not survive: 04755 becomes 0755, so new contents do not run with the
    // owner's rights.
    QCOMPARE(int(status.st_mode & 07777), 0755);
    break;
  case Trait::InodeFlag:
    QCOMPARE(InodeFlagsOf(path) & FS_NODUMP_FL, FS_NODUMP_FL);
    break;
  case Trait::OtherOwner:
  // Owner and inode tell these cases, and the caller compares both afterwards.
  case Trait::ReadOnlyFolder:
    break;
  }
}

// Runs with an event loop's application object but without a display.
QTEST_GUILESS_MAIN(TestRewriteSafety)
