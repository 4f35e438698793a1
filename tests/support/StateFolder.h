#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace testing {

// Points XDG_STATE_HOME and HOME at a folder of the test's own while it
// lives, so that journals of rewrites in place are written there, never in
// the home of whoever runs the tests, and other suites running at the same
// time never see them.
class PrivateStateFolder {
public:
  PrivateStateFolder()
      : savedState_(qgetenv("XDG_STATE_HOME")), savedHome_(qgetenv("HOME")),
        hadState_(qEnvironmentVariableIsSet("XDG_STATE_HOME")) {
    qputenv("XDG_STATE_HOME", QFile::encodeName(folder_.path()));
    qputenv("HOME", QFile::encodeName(folder_.path()));
  }
  ~PrivateStateFolder() {
    if (hadState_)
      qputenv("XDG_STATE_HOME", savedState_);
    else
      qunsetenv("XDG_STATE_HOME");
    qputenv("HOME", savedHome_);
  }
  PrivateStateFolder(const PrivateStateFolder &) = delete;
  PrivateStateFolder &operator=(const PrivateStateFolder &) = delete;

  QString path() const { return folder_.path(); }
  // The folder the journals go to.
  QString journals() const { return folder_.filePath(QStringLiteral("ohmira")); }
  // The journals left there.
  QStringList journalNames() const {
    return QDir(journals()).entryList(QDir::Files | QDir::Hidden | QDir::System);
  }

private:
  QTemporaryDir folder_;
  QByteArray savedState_;
  QByteArray savedHome_;
  bool hadState_;
};

// Lets the user `uid` write journals into the state folder of the
// environment, for a test that runs a rewrite as that user; made if missing.
inline void LendStateFolderTo(uid_t uid) {
  const QByteArray folder = qgetenv("XDG_STATE_HOME");
  if (folder.isEmpty())
    return;
  ::mkdir(folder.constData(), 0700);
  if (::chown(folder.constData(), uid, uid) != 0)
    qWarning("cannot lend the state folder %s", folder.constData());
  // The journals' own folder, if an earlier rewrite made it.
  const QByteArray journals = folder + "/ohmira";
  if (::chown(journals.constData(), uid, uid) != 0 && errno != ENOENT)
    qWarning("cannot lend the journal folder %s", journals.constData());
}

// Takes the state folder of the environment back from the user it was lent
// to, with what that user left in it: a journal folder of another user's
// own is one the program refuses.
inline void ReclaimStateFolder() {
  const QByteArray folder = qgetenv("XDG_STATE_HOME");
  if (folder.isEmpty())
    return;
  const QByteArray journals = folder + "/ohmira";
  for (const QString &name : QDir(QFile::decodeName(journals)).entryList(QDir::Files))
    ::chown((journals + '/' + QFile::encodeName(name)).constData(), ::geteuid(), ::getegid());
  if (::chown(journals.constData(), ::geteuid(), ::getegid()) != 0 && errno != ENOENT)
    qWarning("cannot take back the journal folder %s", journals.constData());
  if (::chown(folder.constData(), ::geteuid(), ::getegid()) != 0)
    qWarning("cannot take back the state folder %s", folder.constData());
}

} // namespace testing
