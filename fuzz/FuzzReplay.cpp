// Replays saved inputs through a fuzz target's entry point, without libFuzzer:
// each file named, and every file of each folder named, in name order. A
// target that finds a fault aborts, which fails the test that runs this.
#include "FuzzTarget.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

bool replay(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
    return false;
  }
  const QByteArray bytes = file.readAll();
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                         static_cast<std::size_t>(bytes.size()));
  return true;
}

} // namespace

int main(int argc, char **argv) {
  int replayed = 0;
  for (int i = 1; i < argc; ++i) {
    const QString argument = QFile::decodeName(argv[i]);
    QStringList paths;
    if (QFileInfo(argument).isDir()) {
      const QDir folder(argument);
      for (const QString &name : folder.entryList(QDir::Files, QDir::Name))
        paths.append(folder.filePath(name));
      if (paths.isEmpty()) {
        std::fprintf(stderr, "no inputs in %s\n", qPrintable(argument));
        return 1;
      }
    } else {
      paths.append(argument);
    }
    for (const QString &path : paths) {
      if (!replay(path))
        return 1;
      ++replayed;
    }
  }
  std::printf("%d inputs replayed\n", replayed);
  return replayed > 0 ? 0 : 1;
}
