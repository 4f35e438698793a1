#pragma once

// Where every widget of the two windows sits. The layout is designed in
// twips (1/1440 inch); at 96 dots per inch 15 twips make one
// device-independent pixel.

#include <QLine>
#include <QRect>
#include <QSize>

#include <array>

namespace ui::geometry {

inline constexpr int TwipsPerPixel = 15;

// Nearest pixel; the layout only uses non-negative twips.
constexpr int Pixels(int twips) {
  return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

struct Twips {
  int left;
  int top;
  int width;
  int height;
};

constexpr QRect ToPixels(Twips twips) {
  return {Pixels(twips.left), Pixels(twips.top), Pixels(twips.width), Pixels(twips.height)};
}

struct TwipsLine {
  int x1;
  int y1;
  int x2;
  int y2;
};

constexpr QLine ToPixels(TwipsLine line) {
  return {Pixels(line.x1), Pixels(line.y1), Pixels(line.x2), Pixels(line.y2)};
}

constexpr QSize ToPixels(int widthTwips, int heightTwips) {
  return {Pixels(widthTwips), Pixels(heightTwips)};
}

// A label sizes itself to its text; its alignment says which edge of the
// designed box stays put (left, centre or right), and the top stays.
QRect AutoSizedRect(const QRect &designed, const QSize &textSize, Qt::Alignment alignment);

// The main window. Elements k of a row of like widgets are 240 twips apart;
// grid columns are indexed by colour, grid rows by band (1 to 4).
namespace main_window {
inline constexpr int ClientWidth = 4215;
inline constexpr int ClientHeight = 2220;
inline constexpr int Pitch = 240;

constexpr Twips BandNumber(int k) {
  return {360 + Pitch * k, 120, 90, 210};
}
inline constexpr std::array<Twips, 3> BoxCaptions{{
    {1680, 120, 540, 180}, // value
    {2640, 120, 360, 180}, // unit
    {3600, 120, 360, 180}, // tolerance
}};
inline constexpr Twips ResistorBody{240, 360, 1095, 255};
// Relative to the resistor body.
constexpr Twips BandButton(int k) {
  return {120 + Pitch * k, 0, 135, 255};
}
inline constexpr int LeadWidth = 2;
inline constexpr std::array<TwipsLine, 4> Leads{{
    {120, 480, 240, 480},
    {1320, 480, 1440, 480},
    {120, 480, 120, 720},
    {1440, 480, 1440, 720},
}};
inline constexpr Twips ValueBox{1560, 360, 855, 300};
inline constexpr Twips UnitBox{2400, 360, 855, 300};
inline constexpr Twips ToleranceBox{3240, 360, 975, 300};
// The last header ("no band") is wider: its name has two characters.
constexpr Twips ColourHeader(int colour) {
  return {960 + Pitch * colour, 840, colour == 12 ? 375 : 255, 135};
}
constexpr Twips RowCaption(int row) {
  return {120, 1080 + Pitch * row, 645, 165};
}
constexpr Twips Cell(int band, int colour) {
  return {960 + Pitch * colour, 1080 + Pitch * (band - 1), 255, 180};
}
constexpr TwipsLine ColumnRule(int colour) {
  return {960 + Pitch * colour, 840, 960 + Pitch * colour, 2040};
}
inline constexpr int StatusBarHeight = 195;
} // namespace main_window

namespace about_window {
inline constexpr int ClientWidth = 3795;
inline constexpr int ClientHeight = 1425;
inline constexpr Twips Version{1508, 60, 765, 195};
inline constexpr Twips Programmer{90, 330, 1245, 180};
inline constexpr Twips EmailTitle{90, 570, 690, 180};
inline constexpr Twips EmailAddress{780, 570, 1500, 180};
inline constexpr Twips WebTitle{90, 810, 705, 180};
inline constexpr Twips WebAddress{810, 810, 2895, 180};
inline constexpr Twips CloseButton{1410, 1020, 960, 345};
} // namespace about_window

} // namespace ui::geometry
