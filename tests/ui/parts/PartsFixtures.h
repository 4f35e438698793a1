#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Small parts lists for the window's tests, written as the tools write them.
namespace testing {

// A KiCad schematic BOM: two capacitors, nine resistors on seven rows (one
// unread, one DNP), a ferrite bead and a trimmer.
inline const QByteArray KicadBom =
    "\"Reference\",\"Value\",\"Footprint\",\"Datasheet\",\"Qty\",\"DNP\"\n"
    "\"C1,C2\",\"100n\",\"Capacitor_SMD:C_0603_1608Metric\",\"~\",\"2\",\"\"\n"
    "\"R1,R2,R3\",\"4k7\",\"Resistor_SMD:R_0603_1608Metric\",\"~\",\"3\",\"\"\n"
    "\"R4\",\"100k\",\"Resistor_SMD:R_0603_1608Metric\",\"~\",\"1\",\"\"\n"
    "\"R5\",\"1k\",\"Resistor_SMD:R_0603_1608Metric\",\"~\",\"1\",\"\"\n"
    "\"R6,R7\",\"22k 1%\",\"Resistor_SMD:R_0805_2012Metric\",\"~\",\"2\",\"\"\n"
    "\"R8\",\"120R\",\"Resistor_SMD:R_1206_3216Metric\",\"~\",\"1\",\"\"\n"
    "\"R9\",\"330/1k\",\"Resistor_SMD:R_0603_1608Metric\",\"~\",\"1\",\"\"\n"
    "\"R10\",\"0R\",\"Resistor_SMD:R_0603_1608Metric\",\"~\",\"1\",\"DNP\"\n"
    "\"R11\",\"10k\",\"Resistor_SMD:R_1206_3216Metric\",\"~\",\"1\",\"\"\n"
    "\"FB1\",\"120R\",\"Inductor_SMD:L_0603_1608Metric\",\"~\",\"1\",\"\"\n"
    "\"RV1\",\"10k\",\"Potentiometer_THT:Potentiometer_Bourns_3362P\",\"~\",\"1\",\"\"\n";

inline bool WriteFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace testing
