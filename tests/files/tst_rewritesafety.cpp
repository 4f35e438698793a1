#include "tst_rewritesafety.h"

#include "ChildProcess.h"
#include "FileTestHelpers.h"
#include "support/ShownTexts.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <array>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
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
  current |= flags;
  const bool set = fd >= 0 && current >= 0 && ::ioctl(fd, FS_IOC_SETFLAGS, &current) == 0;
  if (fd >= 0)
    ::close(fd);
  return set;
}

QStringList TextsOf(const platform::RecordingPlatform &platform) {
  QStringList texts;
  for (const auto &message : platform.messages)
    texts << message.text;
  return texts;
}

// Whether another open file holds the lock of one writer at a time.
bool LockedByOther(const QString &path) {
  const int fd = ::open(Encoded(path).constData(), O_RDWR | O_CLOEXEC);
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  const bool locked = fd >= 0 && ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  if (fd >= 0)
    ::close(fd);
  return locked;
}

// Generous: only a broken program comes near it.
constexpr int ProgramTimeoutMs = 60000;

struct ProgramRun {
  int exitCode;
  QByteArray err;
};

ProgramRun RunCli(const QStringList &arguments) {
  QProcess cli;
  cli.start(QStringLiteral(OHMIRA_CLI_PATH), arguments);
  cli.closeWriteChannel();
  if (!cli.waitForFinished(ProgramTimeoutMs) || cli.exitStatus() != QProcess::NormalExit)
    return {-1, {}};
  return {cli.exitCode(), cli.readAllStandardError()};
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

void TestRewriteSafety::cleanup() {
  ::chmod(Encoded(dir->path()).constData(), 0755);
  // Every journal was removed, or used by the test that left it.
  QCOMPARE(stateFolder->journalNames(), QStringList());
  stateFolder.reset();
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
  case Trait::InodeFlag:
    if (!SetInodeFlags(path, FS_NODUMP_FL))
      QSKIP("this file system keeps no inode flags");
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
  case Trait::InodeFlag:
    QCOMPARE(InodeFlagsOf(path) & FS_NODUMP_FL, FS_NODUMP_FL);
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

void TestRewriteSafety::changedDuringRewrite_data() {
  QTest::addColumn<bool>("hardLinked"); // rewritten in place
  QTest::addColumn<Change>("change");
  QTest::newRow("lines appended, by rename") << false << Change::LinesAppended;
  QTest::newRow("lines appended, in place") << true << Change::LinesAppended;
  QTest::newRow("hard link made, by rename") << false << Change::LinkMade;
  QTest::newRow("hard link made, in place") << true << Change::LinkMade;
}

// Another program, which takes no lock, changes the file while its table is
// written: nothing is written, the file keeps what the other program did,
// and the user is told.
void TestRewriteSafety::changedDuringRewrite() {
  QFETCH(bool, hardLinked);
  QFETCH(Change, change);
  const QString path = pathOf("values.txt");
  QVERIFY(WriteBytes(path, Values));
  if (hardLinked)
    QCOMPARE(::link(Encoded(path).constData(), Encoded(pathOf("second.txt")).constData()), 0);
  // The other program opened the file before the analysis began.
  const int writer = ::open(Encoded(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
  QVERIFY(writer >= 0);
  const auto closeWriter = qScopeGuard([writer] { ::close(writer); });
  bool changed = false;
  platform->cancelProgress = [&](const platform::RecordingPlatform::ProgressShown &shown) {
    // Once the table holds every line the file had.
    if (shown.label != texts::Analysing || shown.values.back().done != 3 ||
        std::exchange(changed, true))
      return false;
    if (change == Change::LinesAppended)
      changed = ::write(writer, "4700\r\nxyz\r\n", 11) == 11;
    else
      changed = ::link(Encoded(path).constData(), Encoded(pathOf("third.txt")).constData()) == 0;
    return false;
  };

  runCommand(Command::Analyse, path);

  QVERIFY(changed);
  const QByteArray expected = change == Change::LinesAppended ? Values + "4700\r\nxyz\r\n" : Values;
  QCOMPARE(ReadBytes(path), expected);
  QCOMPARE(ReadBytes(pathOf(hardLinked ? "second.txt" : "values.txt")), expected);
  QCOMPARE(TextsOf(*platform),
           (QStringList{texts::Confirmation, texts::CannotAnalyse(path, texts::Changed)}));
  QVERIFY(platform->opened.empty());
  QStringList entries{"values.txt"};
  if (hardLinked)
    entries.prepend("second.txt");
  if (change == Change::LinkMade)
    entries.insert(entries.size() - 1, "third.txt");
  QCOMPARE(FolderEntries(dir->path()), entries);
  QCOMPARE(FolderEntries(temporaryFolder->path()), QStringList());
}

void TestRewriteSafety::oneRewriterAtATime_data() {
  QTest::addColumn<First>("first");
  QTest::addColumn<Second>("second");
  QTest::addColumn<bool>("throughLink"); // the second writer names the file's other name
  QTest::newRow("window, then ohmira-cli") << First::Window << Second::CliInPlace << false;
  QTest::newRow("window, then ohmira-cli on a hard link")
      << First::Window << Second::CliInPlace << true;
  QTest::newRow("window, then a second window on a hard link")
      << First::Window << Second::Window << true;
  QTest::newRow("window, then append") << First::Window << Second::Append << false;
  QTest::newRow("window program, then ohmira-cli on a hard link")
      << First::WindowProgram << Second::CliInPlace << true;
  QTest::newRow("window program, then a window") << First::WindowProgram << Second::Window << false;
  QTest::newRow("ohmira-cli, then ohmira-cli on a hard link")
      << First::CliProgram << Second::CliInPlace << true;
  QTest::newRow("ohmira-cli, then a window") << First::CliProgram << Second::Window << false;
  QTest::newRow("ohmira-cli, then save-as on a hard link")
      << First::CliProgram << Second::SaveAs << true;
}

// While one command rewrites a file, from its count to its last byte, a
// second one refuses at once, through any name, and writes nothing; the
// first one then ends as if alone.
void TestRewriteSafety::oneRewriterAtATime() {
  QFETCH(First, first);
  QFETCH(Second, second);
  QFETCH(bool, throughLink);
  const QString path = pathOf("values.txt");
  const QString link = pathOf("second.txt");
  QVERIFY(WriteBytes(path, Values));
  QCOMPARE(::link(Encoded(path).constData(), Encoded(link).constData()), 0);
  const QString target = throughLink ? link : path;

  bool secondRan = false;
  const auto runSecond = [&] {
    secondRan = true;
    QVERIFY(LockedByOther(path));
    platform::RecordingPlatform otherPlatform;
    model::BandState otherState = testing::StateOf4k7();
    FileCommands other(otherPlatform, otherState);
    QString refusal;
    switch (second) {
    case Second::Window:
      other.AnalyseFile(target);
      refusal = texts::CannotAnalyse(target, texts::Locked);
      break;
    case Second::CliInPlace: {
      const ProgramRun run = RunCli({"--lang", "en", "convert", "--in-place", target});
      QCOMPARE(run.exitCode, 1);
      QVERIFY2(run.err.contains("another program is writing to it"), run.err.constData());
      break;
    }
    case Second::SaveAs:
      otherPlatform.dialogAnswers.push_back(target);
      other.SaveResultAs();
      refusal = QStringLiteral("File_Save Error-%1").arg(EWOULDBLOCK);
      break;
    case Second::Append:
      otherPlatform.dialogAnswers.push_back(target);
      other.AppendResult();
      refusal = QStringLiteral("File_SaveAdd Error-%1").arg(EWOULDBLOCK);
      break;
    }
    if (!refusal.isEmpty())
      QCOMPARE(TextsOf(otherPlatform), QStringList{refusal});
    QVERIFY(otherPlatform.opened.empty());
    QCOMPARE(ReadBytes(path), Values);
  };

  switch (first) {
  case First::Window:
    platform->onMessage = [&](const platform::RecordingPlatform::Message &) {
      if (!secondRan)
        runSecond();
    };
    commands->AnalyseFile(path);
    QCOMPARE(TextsOf(*platform), QStringList{texts::Confirmation});
    break;
  case First::WindowProgram: {
    QProcess child;
    child.start(QStringLiteral(OHMIRA_REWRITE_CHILD), {path, "rewrite"});
    QVERIFY(child.waitForReadyRead(ProgramTimeoutMs));
    QCOMPARE(child.read(1), QByteArray("R"));
    runSecond();
    child.write("G");
    QVERIFY(child.waitForFinished(ProgramTimeoutMs));
    QCOMPARE(child.exitCode(), 4); // it opened the table
    break;
  }
  case First::CliProgram: {
    // Its table of standard input replaces the file once standard input
    // ends; it takes the file once the first lines came.
    QProcess cli;
    cli.start(QStringLiteral(OHMIRA_CLI_PATH), {"convert", "-", "-o", path});
    QVERIFY(cli.waitForStarted(ProgramTimeoutMs));
    cli.write(Values);
    QTRY_VERIFY_WITH_TIMEOUT(LockedByOther(path), ProgramTimeoutMs);
    runSecond();
    cli.closeWriteChannel();
    QVERIFY(cli.waitForFinished(ProgramTimeoutMs));
    QCOMPARE(cli.exitCode(), 0);
    break;
  }
  }
  QVERIFY(secondRan);
  QCOMPARE(ReadBytes(path), FileOf(ValueRows));
  // A replace by ohmira-cli -o splits hard links, as a new file does.
  if (first != First::CliProgram)
    QCOMPARE(ReadBytes(link), FileOf(ValueRows));
  QCOMPARE(FolderEntries(dir->path()), (QStringList{"second.txt", "values.txt"}));
  QCOMPARE(FolderEntries(temporaryFolder->path()), QStringList());
}

void TestRewriteSafety::pseudoFileRefused_data() {
  QTest::addColumn<bool>("window"); // else ohmira-cli --in-place
  QTest::addColumn<QString>("path");
  for (const bool window : {true, false})
    for (const char *path : {"/proc/self/status", "/proc/self/comm", "/sys/kernel/profiling"})
      QTest::addRow("%s, %s", window ? "window" : "ohmira-cli", path)
          << window << QString::fromLatin1(path);
}

// A file of the kernel's looks like a regular file, but is none: refused
// before anything is copied, with nothing kept anywhere, as root too.
void TestRewriteSafety::pseudoFileRefused() {
  QFETCH(bool, window);
  QFETCH(QString, path);
  if (!QFile::exists(path))
    QSKIP("no such file here");
  const QByteArray before = path.contains(u"comm") ? QByteArray() : ReadBytes(path);
  if (window) {
    commands->AnalyseFile(path);
    QCOMPARE(TextsOf(*platform), QStringList{texts::CannotAnalyse(path, texts::NotRegularFile)});
  } else {
    const ProgramRun run = RunCli({"--lang", "en", "convert", "--in-place", path});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("it is not a regular file"), run.err.constData());
    QVERIFY2(!run.err.contains("kept"), run.err.constData());
  }
  if (!before.isEmpty() && !path.contains(u"self"))
    QCOMPARE(ReadBytes(path), before);
  QCOMPARE(FolderEntries(temporaryFolder->path()), QStringList());
  QVERIFY(!QFile::exists(stateFolder->journals()));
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
          : texts::CannotAnalyse(path, QStringLiteral("ファイルが大きすぎます (エラー番号 27)。"));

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
