#include "tst_rewritesafety.h"

#include "ChildProcess.h"
#include "FileTestHelpers.h"
#include "support/ShownTexts.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

using namespace files;
using testing::FileOf;
using testing::ReadBytes;
using testing::WriteBytes;
using Command = TestRewriteSafety::Command;
using Trait = TestRewriteSafety::Trait;
using Swap = TestRewriteSafety::Swap;

namespace {

const QByteArray Values = "470\r\n4.7\r\nabc\r\n";
const QStringList ValueRows{testing::Header, QStringLiteral("470Ω,黄,紫,茶,金,±5％,"),
                            QStringLiteral("4Ω,黄,黒,金,金,±5％,"), texts::NotRecognised("abc")};
constexpr char AttributeName[] = "user.origin";
constexpr char AccessListName[] = "system.posix_acl_access";
constexpr char DefaultAccessListName[] = "system.posix_acl_default";

QByteArray Encoded(const QString &path) {
  return QFile::encodeName(path);
}

struct stat StatusOf(const QString &path) {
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
  const std::array<Entry, 5> entries{{{0x01, 6, Undefined},
                                      {0x02, 4, testing::NobodyId},
                                      {0x04, 4, Undefined},
                                      {0x10, 4, Undefined},
                                      {0x20, 0, Undefined}}};
  QByteArray bytes;
  const quint32 version = 2;
  bytes.append(reinterpret_cast<const char *>(&version), sizeof version);
  for (const Entry &entry : entries) {
    bytes.append(reinterpret_cast<const char *>(&entry.tag), 2);
    bytes.append(reinterpret_cast<const char *>(&entry.permissions), 2);
    bytes.append(reinterpret_cast<const char *>(&entry.id), 4);
  }
  return bytes;
}

QByteArray SavedResult() {
  return FileOf({testing::Header, testing::Row4k7});
}

} // namespace

QString TestRewriteSafety::pathOf(const QString &name) const {
  return dir->filePath(name);
}

void TestRewriteSafety::init() {
  dir = std::make_unique<QTemporaryDir>();
  temporaryFolder = std::make_unique<QTemporaryDir>();
  QVERIFY(dir->isValid() && temporaryFolder->isValid());
  // Private copies go to the system's temporary folder: this one, to be looked at.
  savedTemporaryFolder = qgetenv("TMPDIR");
  qputenv("TMPDIR", Encoded(temporaryFolder->path()));
  platform = std::make_unique<platform::RecordingPlatform>();
  state = testing::StateOf4k7();
  commands = std::make_unique<FileCommands>(*platform, state);
  statusTexts.clear();
  commands->setStatusHandler([this](const QString &text) { statusTexts << text; });
}

void TestRewriteSafety::cleanup() {
  ::chmod(Encoded(dir->path()).constData(), 0755);
  if (savedTemporaryFolder.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", savedTemporaryFolder);
}

void TestRewriteSafety::runCommand(Command command, const QString &path) {
  platform->dialogAnswers.push_back(path);
  if (command == Command::Analyse)
    commands->AnalyseFile();
  else
    commands->SaveResultAs();
}

void TestRewriteSafety::rewriteKeepsWhatTheFileIs_data() {
  QTest::addColumn<Trait>("trait");
  QTest::addColumn<Command>("command");
  const std::array<std::pair<const char *, Trait>, 7> traits{{
      {"hard link", Trait::HardLink},
      {"extended attribute", Trait::ExtendedAttribute},
      {"access list", Trait::AccessList},
      {"no access list in a folder that gives one", Trait::FolderAccessList},
      {"set-user-id bit", Trait::SetUserId},
      {"another owner's writable file", Trait::OtherOwner},
      {"writable file in a read-only folder", Trait::ReadOnlyFolder},
  }};
  for (const auto &[name, trait] : traits) {
    QTest::addRow("%s, analysis", name) << trait << Command::Analyse;
    QTest::addRow("%s, save-as", name) << trait << Command::SaveAs;
  }
}

void TestRewriteSafety::rewriteKeepsWhatTheFileIs() {
  QFETCH(Trait, trait);
  QFETCH(Command, command);
  const QString path = pathOf("values.txt");
  QVERIFY(WriteBytes(path, command == Command::Analyse ? Values : QByteArray("old\r\n")));
  const QByteArray file = Encoded(path);
  switch (trait) {
  case Trait::HardLink:
    QCOMPARE(::link(file.constData(), Encoded(pathOf("second name.txt")).constData()), 0);
    break;
  case Trait::ExtendedAttribute:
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
    QCOMPARE(::chmod(file.constData(), 0664), 0);
    break;
  case Trait::SetUserId:
    QCOMPARE(::chmod(file.constData(), 04755), 0);
    break;
  case Trait::OtherOwner:
    if (!testing::RunningAsRoot())
      QSKIP("only root can make a file of another owner");
    QCOMPARE(::chmod(file.constData(), 0666), 0); // root's, writable by all
    break;
  case Trait::ReadOnlyFolder:
    if (testing::RunningAsRoot())
      QCOMPARE(::chown(file.constData(), testing::NobodyId, testing::NobodyId), 0);
    QCOMPARE(::chmod(Encoded(dir->path()).constData(), 0555), 0);
    break;
  }
  const struct stat before = StatusOf(path);
  const QStringList entriesBefore = FolderEntries(dir->path());

  const bool asOrdinaryUser = trait == Trait::OtherOwner || trait == Trait::ReadOnlyFolder;
  const auto run = [&] {
    runCommand(command, path);
    checkTraitKept(trait, command, path);
  };
  if (asOrdinaryUser) {
    if (testing::RunningAsRoot())
      QCOMPARE(::chown(Encoded(temporaryFolder->path()).constData(), testing::NobodyId,
                       testing::NobodyId),
               0);
    testing::RunAsOrdinaryUser(dir->path(), run);
  } else {
    run();
  }
  if (QTest::currentTestFailed())
    return;

  const struct stat after = StatusOf(path);
  QCOMPARE(after.st_uid, before.st_uid);
  QCOMPARE(after.st_gid, before.st_gid);
  // Rewritten in place exactly where a new file would have changed it.
  const bool inPlace =
      trait == Trait::HardLink || trait == Trait::OtherOwner || trait == Trait::ReadOnlyFolder;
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
    QCOMPARE(AttributeOf(path, AccessListName), QByteArray("<none>"));
    QCOMPARE(int(status.st_mode & 07777), 0664);
    break;
  case Trait::SetUserId:
    QCOMPARE(int(status.st_mode & 07777), 0755);
    break;
  case Trait::OtherOwner:
  case Trait::ReadOnlyFolder:
    break;
  }
}

void TestRewriteSafety::fileSwappedDuringConfirmation_data() {
  QTest::addColumn<Swap>("swap");
  QTest::addColumn<QString>("reason");
  QTest::newRow("link to another file") << Swap::LinkToOtherFile << texts::Replaced;
  QTest::newRow("another file") << Swap::OtherFile << texts::Replaced;
  QTest::newRow("pipe") << Swap::Pipe << texts::NotRegularFile;
}

// The file counted is the only file that may be written.
void TestRewriteSafety::fileSwappedDuringConfirmation() {
  QFETCH(Swap, swap);
  QFETCH(QString, reason);
  const QString path = pathOf("values.txt");
  const QString other = pathOf("other.txt");
  const QByteArray otherText = "1k\r\n2k2\r\n";
  QVERIFY(WriteBytes(path, Values));
  QVERIFY(WriteBytes(other, otherText));
  platform->onMessage = [&](const platform::RecordingPlatform::Message &) {
    QFile::remove(path);
    const QByteArray name = Encoded(path);
    if (swap == Swap::LinkToOtherFile)
      QCOMPARE(::symlink("other.txt", name.constData()), 0);
    else if (swap == Swap::OtherFile)
      QVERIFY(WriteBytes(path, Values)); // a new file, where the old one was
    else
      QCOMPARE(::mkfifo(name.constData(), 0644), 0);
  };

  runCommand(Command::Analyse, path);

  QCOMPARE(platform->messages.size(), 2u);
  QCOMPARE(platform->messages.back().text, texts::CannotAnalyse(path, reason));
  QCOMPARE(ReadBytes(other), otherText);
  if (swap == Swap::OtherFile)
    QCOMPARE(ReadBytes(path), Values);
  QCOMPARE(QFileInfo(path).isSymLink(), swap == Swap::LinkToOtherFile);
  QVERIFY(platform->opened.empty());
  QVERIFY(!commands->isBusy());
  QCOMPARE(FolderEntries(dir->path()), (QStringList{"other.txt", "values.txt"}));
}

void TestRewriteSafety::linesAppendedDuringRewrite_data() {
  QTest::addColumn<bool>("hardLinked"); // rewritten in place
  QTest::newRow("replaced by rename") << false;
  QTest::newRow("rewritten in place") << true;
}

// Another program adds lines while the table is written: they are converted too.
void TestRewriteSafety::linesAppendedDuringRewrite() {
  QFETCH(bool, hardLinked);
  const QString path = pathOf("values.txt");
  QVERIFY(WriteBytes(path, Values));
  if (hardLinked)
    QCOMPARE(::link(Encoded(path).constData(), Encoded(pathOf("second.txt")).constData()), 0);
  // The other program opened the file before the analysis began.
  const int writer = ::open(Encoded(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
  QVERIFY(writer >= 0);
  const auto closeWriter = qScopeGuard([writer] { ::close(writer); });
  bool appended = false;
  platform->cancelProgress = [&](const platform::RecordingPlatform::ProgressShown &shown) {
    // As another program would: whole lines, through its own descriptor.
    // Once the table holds every line the file had.
    if (shown.label == texts::Analysing && shown.values.back().done == 3 &&
        !std::exchange(appended, true) && ::write(writer, "4700\r\nxyz\r\n", 11) != 11)
      appended = false;
    return false;
  };

  runCommand(Command::Analyse, path);

  QVERIFY(appended);
  const QByteArray table =
      FileOf(ValueRows +
             QStringList{QStringLiteral("4.7ＫΩ,黄,紫,赤,金,±5％,"), texts::NotRecognised("xyz")});
  QCOMPARE(ReadBytes(path), table);
  if (hardLinked)
    QCOMPARE(ReadBytes(pathOf("second.txt")), table);
  QCOMPARE(platform->messages.size(), 1u);
  QCOMPARE(platform->opened.size(), 1u);
  const QStringList entries =
      hardLinked ? QStringList{"second.txt", "values.txt"} : QStringList{"values.txt"};
  QCOMPARE(FolderEntries(dir->path()), entries);
  QCOMPARE(FolderEntries(temporaryFolder->path()), QStringList());
}

void TestRewriteSafety::fileSizeLimit_data() {
  QTest::addColumn<bool>("append"); // else: an analysis in place
  QTest::newRow("append stops mid-row") << true;
  QTest::newRow("analysis in place") << false;
}

// Past the limit a write fails as on a full disk, and the program lives.
void TestRewriteSafety::fileSizeLimit() {
  QFETCH(bool, append);
  const QString path = pathOf("values.txt");
  QByteArray content;
  for (int i = 0; i < 2000; ++i)
    content += "4700\r\n";
  QVERIFY(WriteBytes(path, append ? SavedResult() : content));
  if (!append)
    QCOMPARE(::link(Encoded(path).constData(), Encoded(pathOf("second.txt")).constData()), 0);
  const QByteArray before = ReadBytes(path);
  const QString failure =
      append
          ? QStringLiteral("File_SaveAdd Error-27")
          : texts::CannotAnalyse(path, QStringLiteral("ファイルが大きすぎます。(エラー番号 27)"));

  // Room for part of one more row, or for the table's first rows.
  const int result = testing::RunWithFileSizeLimit(rlim_t(before.size() + 10), [&] {
    if (append) {
      platform->dialogAnswers.push_back(path);
      commands->AppendResult();
    } else {
      commands->AnalyseFile(path);
    }
    if (platform->messages.empty() || platform->messages.back().text != failure)
      return 1;
    return platform->opened.empty() && statusTexts.isEmpty() ? 0 : 2;
  });

  QCOMPARE(result, 0);
  QCOMPARE(ReadBytes(path), before);
  if (!append)
    QCOMPARE(ReadBytes(pathOf("second.txt")), before);
  const QStringList entries =
      append ? QStringList{"values.txt"} : QStringList{"second.txt", "values.txt"};
  QCOMPARE(FolderEntries(dir->path()), entries);
  QCOMPARE(FolderEntries(temporaryFolder->path()), QStringList());
}

QTEST_GUILESS_MAIN(TestRewriteSafety)
