// A program that analyses one file as the window does, for the tests that end
// a program mid-way. Arguments: the file, and the moment to wait at: "count",
// "confirm" or "rewrite", or a moment of the overwrite in place:
// "journal-writing", "journal-written", "overwriting" or "overwritten". There
// it writes "R" to its standard output and goes on once a byte arrives on its
// standard input, so a test can send a signal at exactly that moment. Exit code: the program's own
// (128 + the signal's number after a termination), 3 when a message besides the confirmation was
// shown, 4 when the file was opened.

#include "files/FileCommands.h"
#include "model/Selection.h"
#include "support/RecordingPlatform.h"
#include "support/ShownTexts.h"
#include "textfiles/RewriteJournal.h"
#include "textfiles/TerminationSignals.h"

#include <QCoreApplication>
#include <QTimer>

#include <array>
#include <optional>
#include <unistd.h>

namespace {

const QString CountingLabel = QStringLiteral("ファイルを読み込んでいます…");

void waitForGo() {
  char byte = 0;
  if (::write(STDOUT_FILENO, "R", 1) != 1 || ::read(STDIN_FILENO, &byte, 1) != 1)
    ::_exit(5);
}

struct PhaseName {
  const char *name;
  textfiles::RewritePhase phase;
};
constexpr std::array<PhaseName, 4> PhaseNames{{
    {"journal-writing", textfiles::RewritePhase::WritingJournal},
    {"journal-written", textfiles::RewritePhase::JournalWritten},
    {"overwriting", textfiles::RewritePhase::Overwriting},
    {"overwritten", textfiles::RewritePhase::Overwritten},
}};

// The moment of the overwrite to wait at, if one was asked for.
std::optional<textfiles::RewritePhase> awaitedPhase;

void waitAtPhase(textfiles::RewritePhase phase) {
  if (phase == awaitedPhase)
    waitForGo();
}

} // namespace

int main(int argc, char **argv) {
  textfiles::IgnoreFileSizeLimitSignal();
  QCoreApplication app(argc, argv);
  if (argc != 3)
    return 2;
  const QString path = QString::fromLocal8Bit(argv[1]);
  const QByteArray stage = argv[2];
  for (const PhaseName &name : PhaseNames)
    if (stage == name.name)
      awaitedPhase = name.phase;
  textfiles::ObserveRewritePhases(waitAtPhase);

  platform::RecordingPlatform platform;
  model::BandState state;
  model::InitialiseBands(state);
  files::FileCommands commands(platform, state);
  textfiles::TerminationSignals termination(
      [](int signalNumber) { QCoreApplication::exit(128 + signalNumber); });
  platform.askTermination = [&termination] { return termination.received() != 0; };

  bool waited = false;
  const auto waitOnce = [&waited] {
    if (!std::exchange(waited, true))
      waitForGo();
  };
  const QString &progressLabel = stage == "count" ? CountingLabel : texts::Analysing;
  platform.cancelProgress = [&](const platform::RecordingPlatform::ProgressShown &shown) {
    if ((stage == "count" || stage == "rewrite") && shown.label == progressLabel)
      waitOnce();
    return false;
  };
  platform.onMessage = [&](const platform::RecordingPlatform::Message &) {
    if (stage == "confirm")
      waitOnce();
  };

  QTimer::singleShot(0, &app, [&] {
    commands.AnalyseFile(path);
    if (termination.received() == 0)
      QCoreApplication::exit(0);
  });
  const int exitCode = QCoreApplication::exec();
  if (platform.messages.size() > (stage == "count" ? 0u : 1u))
    return 3;
  if (!platform.opened.empty())
    return 4;
  return exitCode;
}
