// The parts-list reader against the floor of reading the same bytes and
// splitting them into fields with QString::split.
//
//   ohmira-bench-parts --generate LINES PATH   a KiCad-like BOM, one line per part
//   ohmira-bench-parts PATH RUNS               both, alternating; medians in ms
//   ohmira-bench-parts --floor PATH RUNS       the floor alone

#include "partslist/PartsList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Values as BOMs write them, the same resistance in several forms.
constexpr std::array<const char *, 24> Values{
    "4k7", "4.7K", "4700", "10k",    "10K 1%", "100R", "1M",   "2R2",
    "22k", "330",  "1k5",  "47k 1%", "R47",    "0R",   "12k",  "12k 5%",
    "220", "680",  "100k", "1k",     "4,7 kΩ", "10kΩ", "2.2M", "49.9k 0.1%"};
constexpr std::array<const char *, 4> Footprints{
    "Resistor_SMD:R_0603_1608Metric", "Resistor_SMD:R_0805_2012Metric",
    "Resistor_SMD:R_0402_1005Metric",
    "Resistor_THT:R_Axial_DIN0207_L6.3mm_D2.5mm_P10.16mm_Horizontal"};

// LINES counts the header too, because the loop starts at 1: 10 gives the header and nine parts.
// The result is the process's exit code.
int generate(long lines, const char *path) {
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return 1;
  // The fixed seed makes repeated runs of one build with the same LINES write the same list, so
  // timings can be compared.
  std::mt19937 random(20240601);
  QByteArray text = "\"Reference\",\"Value\",\"Datasheet\",\"Footprint\",\"Qty\",\"DNP\"\n";
  long resistors = 0, capacitors = 0, others = 0;
  for (long i = 1; i < lines; ++i) {
    // Of the ten outcomes, 0 and 1 give a capacitor, 2 another part and 3 to 9 a resistor, so
    // about 70 % of the lines are resistors.
    const std::mt19937::result_type kind = random() % 10;
    if (kind < 2) {
      text += "\"C" + QByteArray::number(++capacitors) +
              "\",\"100n\",\"~\",\"Capacitor_SMD:C_0603_1608Metric\",\"1\",\"\"\n";
    } else if (kind == 2) {
      text += "\"U" + QByteArray::number(++others) +
              "\",\"LM358\",\"~\",\"Package_SO:SOIC-8_3.9x4.9mm_P1.27mm\",\"1\",\"\"\n";
    } else {
      text += "\"R" + QByteArray::number(++resistors) + "\",\"" + Values[random() % Values.size()] +
              "\",\"~\",\"" + Footprints[random() % Footprints.size()] + "\",\"1\",\"" +
              (random() % 50 == 0 ? "DNP" : "") + "\"\n";
    }
    // Written out in pieces of a little over 1 MiB, so memory use does not grow with LINES.
    if (text.size() > 1024 * 1024) {
      file.write(text);
      text.clear();
    }
  }
  file.write(text);
  return file.error() == QFile::NoError ? 0 : 1;
}

// Reads the bytes and splits them into lines and fields, as the least any
// reader of the list must do.
qint64 floorOnce(const QString &path, qint64 &fields) {
  QElapsedTimer timer;
  timer.start();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return -1;
  const QString text = QString::fromUtf8(file.readAll());
  // Quotes are ignored here: a quoted "4,7 kΩ" counts as two fields, and the empty piece after the
  // last LF as one more.
  fields = 0;
  for (const QString &line : text.split(u'\n'))
    fields += line.split(u',').size();
  return timer.nsecsElapsed();
}

// Returns nanoseconds, or -1 if the list was not read properly. The time is taken before the list
// is destroyed, so freeing it is not counted.
qint64 readOnce(const QString &path, std::size_t &rows) {
  QElapsedTimer timer;
  timer.start();
  const partslist::PartsList list = partslist::ReadPartsFile(path);
  rows = list.resistors.size();
  return list.ok() ? timer.nsecsElapsed() : -1;
}

// Needs at least one time. For an even count it takes the upper of the two middle values: with
// four runs, index 2, the third smallest.
double medianMs(std::vector<qint64> times) {
  std::sort(times.begin(), times.end());
  return static_cast<double>(times[times.size() / 2]) / 1e6;
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() == 4 && arguments[1] == u"--generate")
    return generate(arguments[2].toLong(), argv[3]);
  const bool floorOnly = arguments.size() == 4 && arguments[1] == u"--floor";
  if (arguments.size() != 3 && !floorOnly) {
    std::fputs("usage: ohmira-bench-parts [--generate LINES | --floor] PATH [RUNS]\n", stderr);
    return 2;
  }
  const QString path = arguments[floorOnly ? 2 : 1];
  // A RUNS that is not a number converts to 0 and is raised to 1, so the medians always have a
  // time to pick.
  const int runs = std::max(1, arguments[floorOnly ? 3 : 2].toInt());
  std::vector<qint64> floor, read;
  qint64 fields = 0;
  std::size_t rows = 0;
  for (int run = 0; run < runs; ++run) {
    floor.push_back(floorOnce(path, fields));
    if (!floorOnly)
      read.push_back(readOnce(path, rows));
    // The test of floorOnly must come first: with the floor alone, read stays empty and has no
    // last element.
    if (floor.back() < 0 || (!floorOnly && read.back() < 0)) {
      std::fputs("cannot read the list\n", stderr);
      return 1;
    }
  }
  std::printf("floor_ms %.2f\nfields %lld\n", medianMs(floor), static_cast<long long>(fields));
  if (!floorOnly)
    std::printf("read_ms %.2f\nrows %zu\n", medianMs(read), rows);
  return 0;
}
