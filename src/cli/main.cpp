#include "cli/CommandLine.h"

#include <QCoreApplication>

int main(int argc, char **argv) {
  QCoreApplication application(argc, argv);
  return cli::RunCommandLine(QCoreApplication::arguments());
}
