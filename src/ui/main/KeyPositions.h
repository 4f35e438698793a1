#pragma once

// The keys whose commands go by the key itself, not by what the layout types
// with it: the digit row, the numeric keypad and the full stop key. Shift+6
// on QWERTZ types "&", the unshifted 6 on AZERTY types "-", Shift+0 on a
// Japanese keyboard types "~"; each of them is still the key 6 or 0.

#include <array>

namespace ui {

struct KeyPosition {
  unsigned nativeCode; // as the platform's key events carry it
  int code;            // Windows virtual-key code
  // A keypad key is a digit or the decimal point only while Num Lock makes
  // it type one; otherwise it is a navigation key, as on Windows.
  bool keypad;
};

inline constexpr int KeyPositionCount = 22;

// XKB keycodes (evdev + 8), the same for every layout on X11 and Wayland.
inline constexpr std::array<KeyPosition, KeyPositionCount> XkbKeyPositions{{
    {10, 49, false}, // 1
    {11, 50, false},  {12, 51, false}, {13, 52, false}, {14, 53, false},
    {15, 54, false},  {16, 55, false}, {17, 56, false}, {18, 57, false}, // 9
    {19, 48, false},                                                     // 0
    {60, 190, false},                                                    // full stop
    {90, 96, true},                                                      // keypad 0
    {87, 97, true},                                                      // keypad 1
    {88, 98, true},   {89, 99, true},  {83, 100, true},                  // keypad 4
    {84, 101, true},  {85, 102, true}, {79, 103, true},                  // keypad 7
    {80, 104, true},  {81, 105, true}, {91, 110, true},                  // keypad decimal point
}};

// Windows names these keys by the codes the commands use.
inline constexpr std::array<KeyPosition, KeyPositionCount> WindowsKeyPositions{{
    {48, 48, false}, // 0
    {49, 49, false},   {50, 50, false},  {51, 51, false},  {52, 52, false},  {53, 53, false},
    {54, 54, false},   {55, 55, false},  {56, 56, false},  {57, 57, false}, // 9
    {190, 190, false},                                                      // full stop
    {96, 96, true},                                                         // keypad 0
    {97, 97, true},    {98, 98, true},   {99, 99, true},   {100, 100, true}, {101, 101, true},
    {102, 102, true},  {103, 103, true}, {104, 104, true}, {105, 105, true}, // keypad 9
    {110, 110, true},                                                        // keypad decimal point
}};

// macOS virtual key codes (kVK_ANSI_…), named after the US layout but fixed
// to the key's place on every layout.
inline constexpr std::array<KeyPosition, KeyPositionCount> MacKeyPositions{{
    {0x1D, 48, false},                                                           // 0
    {0x12, 49, false},                                                           // 1
    {0x13, 50, false},  {0x14, 51, false}, {0x15, 52, false}, {0x17, 53, false}, // 5
    {0x16, 54, false},                                                           // 6
    {0x1A, 55, false},                                                           // 7
    {0x1C, 56, false},                                                           // 8
    {0x19, 57, false},                                                           // 9
    {0x2F, 190, false},                                                          // full stop
    {0x52, 96, true},                                                            // keypad 0
    {0x53, 97, true},   {0x54, 98, true},  {0x55, 99, true},  {0x56, 100, true},
    {0x57, 101, true},  {0x58, 102, true}, {0x59, 103, true}, // keypad 7
    {0x5B, 104, true},                                        // keypad 8
    {0x5C, 105, true},                                        // keypad 9
    {0x41, 110, true},                                        // keypad decimal point
}};

} // namespace ui
