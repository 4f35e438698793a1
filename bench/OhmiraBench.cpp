// Benchmark driver.
//
//   ohmira-bench FILE       runs the file analysis command on FILE as the popup
//                           menu does, the dialogs answered by the recording
//                           platform (FILE, then OK); the file is rewritten.
//   ohmira-bench --startup  starts the program on the offscreen platform and
//                           reports the time to the first idle event loop.
#include "FirstIdleProbe.h"

#include "files/FileCommands.h"
#include "model/BandState.h"
#include "model/Selection.h"
#include "platform/RecordingPlatform.h"
#include "ui/Application.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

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

int analyseFile(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QString path = QCoreApplication::arguments().at(1);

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

  if (!ranAsTheMenuDoes(platform, path)) {
    for (const RecordingPlatform::Message &message : platform.messages)
      std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
    std::fprintf(stderr, "ohmira-bench: the analysis of %s did not run to its end\n",
                 qPrintable(path));
    return 1;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("analyse_ms %.3f\npeak_rss_kib %ld\n", elapsed.count(), usage.ru_maxrss);
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  const auto start = std::chrono::steady_clock::now();
  if (argc == 2 && std::strcmp(argv[1], "--startup") == 0) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    FirstIdleProbe::Install(start);
    return ui::RunApplication(argc, argv);
  }
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: %s FILE | --startup\n", argv[0]);
    return 2;
  }
  return analyseFile(argc, argv);
}
