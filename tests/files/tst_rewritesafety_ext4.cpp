#include "tst_rewritesafety.h"

#include "ChildProcess.h"
#include "RewriteSafetyHelpers.h"
#include "files/RewriteRecovery.h"
#include "support/ShownTexts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The cases that need an ext4 file system of their own: one that gives a
// deleted file's inode to the next new file, that can be mounted again on
// another device, or whose times have whole seconds only.

using namespace testing;

namespace {

bool Run(const QString &program, const QStringList &arguments, QByteArray *out = nullptr) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(program, arguments);
  if (!process.waitForFinished(ChildTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0)
    return false;
  if (out)
    *out = process.readAllStandardOutput().trimmed();
  return true;
}

// An ext4 image file mounted on a loop device; each mount takes a loop
// device of its own, kept until the end, so that a second mount is on
// another device. Everything goes when it does.
class Ext4Image {
public:
  Ext4Image(const QString &image, const QString &mountPoint)
      : image_(image), mountPoint_(mountPoint) {}
  ~Ext4Image() {
    unmount();
    for (const QString &device : std::as_const(devices_))
      Run(QStringLiteral("losetup"), {"-d", device});
  }
  Ext4Image(const Ext4Image &) = delete;
  Ext4Image &operator=(const Ext4Image &) = delete;

  bool make(const QStringList &options) {
    QFile file(image_);
    return file.open(QIODevice::WriteOnly) && file.resize(16 * 1024 * 1024) &&
           Run(QStringLiteral("mkfs.ext4"),
               QStringList{"-q", "-F"} + options + QStringList{image_}) &&
           QDir().mkpath(mountPoint_);
  }
  bool mount() {
    QByteArray device;
    if (!Run(QStringLiteral("losetup"), {"-f", "--show", image_}, &device))
      return false;
    devices_ << QString::fromLocal8Bit(device);
    mounted_ = Run(QStringLiteral("mount"), {devices_.back(), mountPoint_});
    return mounted_;
  }
  void unmount() {
    if (std::exchange(mounted_, false))
      Run(QStringLiteral("umount"), {mountPoint_});
  }

private:
  QString image_;
  QString mountPoint_;
  QStringList devices_;
  bool mounted_ = false;
};

struct stat StatusOf(const QString &path) {
  struct stat status {};
  ::stat(Encoded(path).constData(), &status);
  return status;
}

} // namespace

void TestRewriteSafety::reusedInode_data() {
  QTest::addColumn<bool>("remounted"); // else the file was replaced
  // Small inodes keep no birth time: the generation alone tells the files apart.
  QTest::addColumn<QStringList>("options");
  const QStringList small{"-I", "128"};
  QTest::newRow("a new file with the old file's inode and bytes") << false << QStringList();
  QTest::newRow("a new file on the inode, without birth times") << false << small;
  QTest::newRow("the same file, its disk mounted on another device") << true << QStringList();
  QTest::newRow("mounted on another device, without birth times") << true << small;
}

// A journal names its file by its inode and generation: a new file that got
// the inode of the one killed midway is not that file, even with the same
// bytes, and is left alone (both named to the user); the same file on the
// same file system mounted again on another device is, and gets its old
// text back.
void TestRewriteSafety::reusedInode() {
  QFETCH(bool, remounted);
  QFETCH(QStringList, options);
  if (!RunningAsRoot())
    QSKIP("loop devices need root");
  const QString disk = pathOf("disk");
  Ext4Image image(pathOf("disk.img"), disk);
  QVERIFY(image.make(options));
  QVERIFY(image.mount());
  const QString path = disk + QStringLiteral("/values.txt");
  const QString second = disk + QStringLiteral("/second.txt");
  const QByteArray content = ManyValues();
  QVERIFY(WriteBytes(path, content));
  QCOMPARE(::link(Encoded(path).constData(), Encoded(second).constData()), 0);
  const struct stat before = StatusOf(path);

  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QStringLiteral(OHMIRA_REWRITE_CHILD), {path, "overwriting"});
  QVERIFY(child.waitForReadyRead(ChildTimeoutMs));
  QCOMPARE(child.read(1), QByteArray("R"));
  QCOMPARE(::kill(pid_t(child.processId()), SIGKILL), 0);
  QVERIFY(child.waitForFinished(ChildTimeoutMs));
  const QByteArray halfWritten = ReadBytes(path);
  QVERIFY(halfWritten != content);
  QCOMPARE(stateFolder->journalNames().size(), 1);
  const QString journal = stateFolder->journals() + u'/' + stateFolder->journalNames().front();

  if (remounted) {
    image.unmount();
    QVERIFY(image.mount());
    QVERIFY(StatusOf(path).st_dev != before.st_dev);
    QCOMPARE(StatusOf(path).st_ino, before.st_ino);
    QCOMPARE(files::RecoverInterruptedRewrites(), texts::Restored(path));
    QCOMPARE(ReadBytes(path), content);
    QCOMPARE(stateFolder->journalNames(), QStringList());
    return;
  }
  // A copy saved from the half-written file, say, under its name.
  QVERIFY(QFile::remove(path));
  QVERIFY(QFile::remove(second));
  QVERIFY(WriteBytes(path, halfWritten));
  QCOMPARE(StatusOf(path).st_ino, before.st_ino);
  QCOMPARE(files::RecoverInterruptedRewrites(), texts::NotItsFile(path, journal));
  QCOMPARE(ReadBytes(path), halfWritten);
  QVERIFY(QFile::exists(journal));
  QVERIFY(QFile::remove(journal));
}

// On a file system whose times have whole seconds, a change of the same
// size within the second of the count leaves size and times as they were:
// the bytes converted tell it, and the table is not written.
void TestRewriteSafety::sameSizeChangeSeen() {
  if (!RunningAsRoot())
    QSKIP("loop devices need root");
  const QString disk = pathOf("disk");
  Ext4Image image(pathOf("disk.img"), disk);
  // Small inodes keep no fractions of seconds.
  QVERIFY(image.make({"-I", "128"}));
  QVERIFY(image.mount());
  const QString path = disk + QStringLiteral("/values.txt");
  const QByteArray edited = "471\r\n4.7\r\nabc\r\n";
  // Until the count and the change fell within one second.
  bool sameTimes = false;
  // A busy machine can push the change past the second; it tries again.
  for (int attempt = 0; attempt < 10 && !sameTimes; ++attempt) {
    QVERIFY(WriteBytes(path, Values));
    // Early in a second, so that the count and the change fit in it.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    ::usleep(useconds_t((1000000000 - now.tv_nsec) / 1000 + 1000));
    QVERIFY(WriteBytes(path, Values));
    const struct stat counted = StatusOf(path);
    platform->messages.clear();
    platform->onMessage = [&](const platform::RecordingPlatform::Message &) {
      const int fd = ::open(Encoded(path).constData(), O_WRONLY | O_CLOEXEC);
      QVERIFY(fd >= 0 && ::pwrite(fd, "471", 3, 0) == 3);
      ::close(fd);
      const struct stat changed = StatusOf(path);
      sameTimes = changed.st_mtim.tv_sec == counted.st_mtim.tv_sec &&
                  changed.st_ctim.tv_sec == counted.st_ctim.tv_sec && changed.st_mtim.tv_nsec == 0;
    };
    commands->AnalyseFile(path);
  }
  QVERIFY2(sameTimes, "the change never fell within the second of the count");
  QCOMPARE(TextsOf(*platform),
           (QStringList{texts::Confirmation, texts::CannotAnalyse(path, texts::Changed)}));
  QCOMPARE(ReadBytes(path), edited);
  QVERIFY(platform->opened.empty());
}
