#include "cli/CommandLine.h"
#include "textfiles/FileName.h"
#include "textfiles/TerminationSignals.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char **argv) {
  // Past a file-size limit a write fails with EFBIG, reported as any error.
  textfiles::IgnoreFileSizeLimitSignal();
  QCoreApplication application(argc, argv);
  // The arguments as the bytes they are: a file name that is no UTF-8 must
  // reach the file as it was typed, which QCoreApplication::arguments()
  // would have turned into replacement characters.
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments << textfiles::DecodeFileName(argv[i]);
  return cli::RunCommandLine(arguments);
}
