// Benchmark driver.
//
//   ohmira-bench FILE       runs the file analysis command on FILE as the popup
//                           menu does, the dialogs answered by the recording
//                           platform (FILE, then OK); the file is rewritten.
//   ohmira-bench --refused FILE
//                           the same for a file that must be refused before
//                           the question (a file that is not text); it is
//                           left as it was.
//   ohmira-bench --startup  starts the program on the offscreen platform and
//                           reports the time to the first idle event loop.
//
// The analysis links Qt Core only: a user runs it from a window that has long
// loaded Qt's GUI libraries, so loading them here would time a start-up that
// the command never has. The start-up is measured in ohmira-bench-startup,
// which this program becomes for --startup.
#include "files/FileCommands.h"
#include "model/BandState.h"
#include "model/Selection.h"
#include "support/RecordingPlatform.h"

#include <QCoreApplication>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>

namespace {

using platform::RecordingPlatform;

bool ranAsTheMenuDoes(const RecordingPlatform &platform, const QString &path) {
  const bool oneOpenDialog =
      platform.dialogs.size() == 1 && platform.dialogs[0].mode == platform::FileDialogMode::Open;
  // The confirmation is the only message; any other one reports a failure.
  const bool onlyTheQuestion = platform.messages.size() == 1 &&
                               platform.messages[0].buttons == platform::MessageButtons::OkCancel;
  const bool openedOnce = platform.opened.size() == 1 && platform.opened[0].target == path;
  return oneOpenDialog && onlyTheQuestion && openedOnce;
}

// Refused before the question: one message with OK alone, nothing opened.
bool refusedBeforeTheQuestion(const RecordingPlatform &platform) {
  return platform.messages.size() == 1 &&
         platform.messages[0].buttons == platform::MessageButtons::Ok && platform.opened.empty();
}

int analyseFile(int argc, char **argv, bool refusal) {
  QCoreApplication app(argc, argv);
  const QString path = QCoreApplication::arguments().constLast();

  model::BandState state;
  model::InitialiseBands(state);
  RecordingPlatform platform;
  platform.dialogAnswers = {path};
  platform.messageAnswers = {platform::MessageAnswer::Ok};
  files::FileCommands commands(platform, state);

  const auto start = std::chrono::steady_clock::now();
  commands.AnalyseFile();
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - start;

  if (refusal ? !refusedBeforeTheQuestion(platform) : !ranAsTheMenuDoes(platform, path)) {
    for (const RecordingPlatform::Message &message : platform.messages)
      std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
    std::fprintf(stderr, "ohmira-bench: the analysis of %s did not %s\n", qPrintable(path),
                 refusal ? "refuse it" : "run to its end");
    return 1;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("analyse_ms %.3f\npeak_rss_kib %ld\n", elapsed.count(), usage.ru_maxrss);
  return 0;
}

// Becomes ohmira-bench-startup, built beside this program.
int startUp() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path startup = self.parent_path() / "ohmira-bench-startup";
  char *const arguments[] = {const_cast<char *>(startup.c_str()), nullptr};
  if (!error)
    ::execv(startup.c_str(), arguments);
  const std::string reason = error ? error.message() : std::strerror(errno);
  std::fprintf(stderr, "ohmira-bench: cannot start %s: %s\n", startup.c_str(), reason.c_str());
  return 2;
}

} // namespace

int main(int argc, char **argv) {
  if (argc == 2 && std::strcmp(argv[1], "--startup") == 0)
    return startUp();
  if (argc == 3 && std::strcmp(argv[1], "--refused") == 0)
    return analyseFile(argc, argv, true);
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: %s FILE | --refused FILE | --startup\n", argv[0]);
    return 2;
  }
  return analyseFile(argc, argv, false);
}
