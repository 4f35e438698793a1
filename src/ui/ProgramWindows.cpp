#include "ui/ProgramWindows.h"

#include "ui/about/AboutWindow.h"
#include "ui/markings/MarkingAnswers.h"
#include "ui/markings/MarkingWindow.h"

namespace ui {

ProgramWindows::ProgramWindows(platform::Platform &platform)
    : platform_(platform), main_(platform, *this) {}

ProgramWindows::~ProgramWindows() = default;

void ProgramWindows::ShowAbout() {
  if (!about_)
    about_ = std::make_unique<AboutWindow>(platform_);
  about_->present();
}

void ProgramWindows::ShowMarkings(const model::BandState &bands) {
  if (!markings_)
    markings_ = std::make_unique<MarkingWindow>();
  markings_->present(markings::MainWindowColours(bands));
}

void ProgramWindows::CloseOthers() {
  if (about_)
    about_->close();
  if (markings_)
    markings_->close();
}

} // namespace ui
