#pragma once

// The fixed tables of the four-band colour code. A colour is identified
// everywhere by its index into ColourTable (0 black … 11 silver, 12 the plain
// body, i.e. no band).

#include <QStringView>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace model {

inline constexpr int BandCount = 4;
inline constexpr int ColourCount = 13;
inline constexpr int UnitCount = 4;
inline constexpr int ToleranceCount = 5;

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend constexpr bool operator==(const Rgb &, const Rgb &) = default;
};

inline constexpr Rgb WindowBackground{223, 223, 255};
inline constexpr Rgb White{255, 255, 255};

struct ColourEntry {
  QStringView name;
  Rgb cell;                      // grid cells and band buttons
  std::optional<Rgb> headerText; // nullopt: the default text colour
  Rgb headerBackground;
};

inline constexpr std::array<ColourEntry, ColourCount> ColourTable{{
    {u"黒", {0, 0, 0}, std::nullopt, WindowBackground},
    {u"茶", {128, 64, 64}, Rgb{128, 64, 0}, WindowBackground},
    {u"赤", {255, 0, 0}, Rgb{255, 0, 0}, WindowBackground},
    {u"橙", {255, 128, 0}, Rgb{255, 128, 0}, WindowBackground},
    {u"黄", {255, 255, 0}, Rgb{255, 255, 0}, WindowBackground},
    {u"緑", {0, 255, 0}, Rgb{0, 192, 0}, WindowBackground},
    {u"青", {0, 0, 255}, Rgb{0, 0, 255}, WindowBackground},
    {u"紫", {192, 0, 192}, Rgb{128, 0, 128}, WindowBackground},
    {u"灰", {128, 128, 128}, Rgb{128, 128, 128}, {255, 255, 255}},
    {u"白", {255, 255, 255}, Rgb{255, 255, 255}, {128, 128, 128}},
    {u"金", {128, 128, 0}, Rgb{128, 128, 0}, {255, 255, 255}},
    {u"銀", {192, 192, 192}, Rgb{192, 192, 192}, {0, 0, 0}},
    {u"無地", {255, 224, 192}, Rgb{0, 0, 0}, {255, 224, 192}},
}};

inline constexpr int Black = 0;
inline constexpr int Gold = 10;
inline constexpr int Silver = 11;
inline constexpr int NoBand = 12;

namespace detail {
constexpr std::uint16_t colourSet(std::initializer_list<int> indices) {
  std::uint16_t set = 0;
  for (int index : indices)
    set = static_cast<std::uint16_t>(set | (1u << index));
  return set;
}
} // namespace detail

// The cells that exist in each band's row of the grid; element 0 is band 1.
inline constexpr std::array<std::uint16_t, BandCount> AllowedColours{
    detail::colourSet({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
    detail::colourSet({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
    detail::colourSet({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
    detail::colourSet({1, 2, 10, 11, 12}),
};

inline constexpr std::array<QStringView, UnitCount> UnitTable{u"Ω", u"ＫΩ", u"ＭΩ", u"ＧΩ"};

inline constexpr std::array<QStringView, ToleranceCount> ToleranceTable{u"±1％", u"±2％", u"±5％",
                                                                        u"±10％", u"±20％"};
// The band-4 colour of each tolerance text, in ToleranceTable order.
inline constexpr std::array<int, ToleranceCount> ToleranceColours{1, 2, 10, 11, 12};

// How a multiplier colour splits into the unit shown and the power of ten
// left on the two-digit number.
struct Multiplier {
  int unitGroup; // UnitTable index
  int exponent;  // -2 … 1
};
inline constexpr std::array<Multiplier, 12> MultiplierTable{{
    {0, 0},  // black ×1
    {0, 1},  // brown ×10
    {1, -1}, // red ×100
    {1, 0},  // orange ×1 000
    {1, 1},  // yellow ×10 000
    {2, -1}, // green ×10^5
    {2, 0},  // blue ×10^6
    {2, 1},  // violet ×10^7
    {3, -1}, // grey ×10^8
    {3, 0},  // white ×10^9
    {0, -1}, // gold ×0.1
    {0, -2}, // silver ×0.01
}};

inline constexpr int MinimumExponent = -2;

// The multiplier colour that reads a two-digit number with the given power of
// ten in the given unit: [unit][exponent + 2]. In ＧΩ there is no band for
// exponent 1, so it falls back to white.
inline constexpr std::array<std::array<int, 4>, UnitCount> MultiplierForUnit{{
    {11, 10, 0, 1},
    {1, 2, 3, 4},
    {4, 5, 6, 7},
    {7, 8, 9, 9},
}};

constexpr bool IsAllowed(int band, int colour) {
  return band >= 1 && band <= BandCount && colour >= 0 && colour < ColourCount &&
         (AllowedColours[static_cast<std::size_t>(band - 1)] >> colour & 1u) != 0;
}

constexpr std::optional<int> ToleranceIndexOfColour(int colour) {
  for (int i = 0; i < ToleranceCount; ++i)
    if (ToleranceColours[i] == colour)
      return i;
  return std::nullopt;
}

// Exact comparison: only the table's own (full-width) spellings match.
constexpr std::optional<int> UnitIndexOf(QStringView text) {
  for (int i = 0; i < UnitCount; ++i)
    if (UnitTable[i] == text)
      return i;
  return std::nullopt;
}

constexpr std::optional<int> ToleranceIndexOf(QStringView text) {
  for (int i = 0; i < ToleranceCount; ++i)
    if (ToleranceTable[i] == text)
      return i;
  return std::nullopt;
}

// The derived tables must agree with the tables they come from.
namespace detail {
constexpr bool MultiplierForUnitReadsBack() {
  // Every multiplier colour stands where its own unit and exponent point, and
  // every cell names a colour that band 3 can take.
  for (int colour = 0; colour < int(MultiplierTable.size()); ++colour) {
    const Multiplier multiplier = MultiplierTable[colour];
    if (MultiplierForUnit[multiplier.unitGroup][multiplier.exponent - MinimumExponent] != colour)
      return false;
  }
  for (const auto &row : MultiplierForUnit)
    for (int colour : row)
      if (!IsAllowed(3, colour) || colour >= int(MultiplierTable.size()))
        return false;
  return true;
}
constexpr bool ToleranceColoursAreBandFour() {
  std::uint16_t colours = 0;
  for (int colour : ToleranceColours)
    colours = static_cast<std::uint16_t>(colours | (1u << colour));
  return colours == AllowedColours[BandCount - 1];
}
} // namespace detail
static_assert(detail::MultiplierForUnitReadsBack(),
              "MultiplierForUnit disagrees with MultiplierTable");
static_assert(detail::ToleranceColoursAreBandFour(),
              "ToleranceColours are not the colours of band 4");
static_assert(MultiplierTable.size() == 12 && ColourTable.size() == ColourCount,
              "one multiplier for each colour of band 3");

} // namespace model
