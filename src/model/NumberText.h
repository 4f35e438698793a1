#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace model {

// A single-precision value as the program writes it: at most seven
// significant digits, no exponent, no trailing zeros or point, "." as the
// decimal point (4.7f gives "4.7", not "4.69999").
QString NumberText(float value);

// Plain half-width decimal numbers, optionally signed and with blanks around
// them. Anything else, or a number outside the type's range, is nothing.
std::optional<float> TextToSingle(QStringView text);
std::optional<double> TextToDouble(QStringView text);

// Nearest integer, halves to the even neighbour (12.5 → 12, 13.5 → 14).
double RoundHalfEven(double value);

} // namespace model
