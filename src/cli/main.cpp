#include "cli/CommandLine.h"
#include "textfiles/TerminationSignals.h"

#include <QCoreApplication>

int main(int argc, char **argv) {
  // Past a file-size limit a write fails with EFBIG, reported as any error.
  textfiles::IgnoreFileSizeLimitSignal();
  QCoreApplication application(argc, argv);
  return cli::RunCommandLine(QCoreApplication::arguments());
}
