#include "ui/main/KeyCommands.h"

#include "model/BandStepping.h"
#include "model/ColourTable.h"
#include "model/ValueEntry.h"
#include "ui/main/MainWindow.h"

#include <array>

namespace ui {

namespace {

enum class KeyAction {
  ClearValue,
  Judge,
  Quit,
  AppendDigit,
  AppendPoint,
  ChooseUnit,
  StepBand,
  ShowMenu
};

// A run of key codes with one action; the argument counts up along the run
// (the digit, the unit index, the band button).
struct KeyCommand {
  int firstCode;
  int lastCode;
  KeyAction action;
  int firstArgument;
};

constexpr std::array<KeyCommand, 16> KeyCommandTable{{
    {8, 8, KeyAction::ClearValue, 0},      // Backspace
    {46, 46, KeyAction::ClearValue, 0},    // Delete
    {13, 13, KeyAction::Judge, 0},         // Enter
    {27, 27, KeyAction::Quit, 0},          // Esc
    {48, 57, KeyAction::AppendDigit, 0},   // 0–9
    {96, 105, KeyAction::AppendDigit, 0},  // keypad 0–9
    {110, 110, KeyAction::AppendPoint, 0}, // keypad decimal point
    {190, 190, KeyAction::AppendPoint, 0}, // full stop
    {79, 79, KeyAction::ChooseUnit, 0},    // O: Ω
    {75, 75, KeyAction::ChooseUnit, 1},    // K: ＫΩ
    {77, 77, KeyAction::ChooseUnit, 2},    // M: ＭΩ
    {71, 71, KeyAction::ChooseUnit, 3},    // G: ＧΩ
    {116, 119, KeyAction::ChooseUnit, 0},  // F5–F8
    {112, 115, KeyAction::StepBand, 0},    // F1–F4
    {93, 93, KeyAction::ShowMenu, 0},      // Menu key
    {121, 121, KeyAction::ShowMenu, 0},    // F10, so Shift+F10 as well
}};

// Every run stays within what its action takes: ten digits, the unit list,
// the band buttons.
constexpr bool ArgumentsInRange() {
  for (const KeyCommand &command : KeyCommandTable) {
    const int last = command.firstArgument + (command.lastCode - command.firstCode);
    const int limit = command.action == KeyAction::ChooseUnit    ? model::UnitCount
                      : command.action == KeyAction::StepBand    ? model::BandCount
                      : command.action == KeyAction::AppendDigit ? 10
                                                                 : 1;
    if (command.firstArgument < 0 || last >= limit)
      return false;
  }
  return true;
}
static_assert(ArgumentsInRange(), "a key command's argument leaves its range");

} // namespace

bool HandleKey(MainWindow &window, int windowsKeyCode) {
  for (const KeyCommand &command : KeyCommandTable) {
    if (windowsKeyCode < command.firstCode || windowsKeyCode > command.lastCode)
      continue;
    const int argument = command.firstArgument + (windowsKeyCode - command.firstCode);
    model::BandState &state = window.bandState();
    switch (command.action) {
    case KeyAction::ClearValue:
      model::ClearValue(state);
      window.refresh();
      break;
    case KeyAction::Judge:
      window.Judge();
      break;
    case KeyAction::Quit:
      window.QuitProgram();
      break;
    case KeyAction::AppendDigit:
      model::AppendToValue(state, QChar(static_cast<char16_t>(u'0' + argument)));
      window.refresh();
      break;
    case KeyAction::AppendPoint:
      model::AppendToValue(state, u'.');
      window.refresh();
      break;
    case KeyAction::ChooseUnit:
      model::ChooseUnit(state, argument);
      window.refresh();
      break;
    case KeyAction::StepBand:
      window.StepBand(argument);
      break;
    case KeyAction::ShowMenu:
      window.ShowFileMenuAtFocus();
      break;
    }
    return true;
  }
  return false;
}

} // namespace ui
