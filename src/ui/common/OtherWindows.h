#pragma once

class QString;

namespace model {
struct BandState;
}

namespace ui {

// What the main window asks of the program's other windows. It knows none of
// them: each lives in a room of its own, and ProgramWindows makes them.
class OtherWindows {
public:
  virtual ~OtherWindows() = default;
  virtual void ShowAbout() = 0;
  // The band-and-code window, starting from the main window's bands.
  virtual void ShowMarkings(const model::BandState &bands) = 0;
  // The parts list in a window of its own, one window a file.
  virtual void ShowParts(const QString &path) = 0;
  // Asks for a parts list in the open dialog, then shows it.
  virtual void OpenPartsList() = 0;
  // Every quit path closes them with the main window.
  virtual void CloseOthers() = 0;
};

} // namespace ui
