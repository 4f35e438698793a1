#include "ui/common/MarkingLook.h"

#include "model/MarkingAgreement.h"

#include <algorithm>

namespace ui {

namespace {

// Pink is the one colour the main window has no cell for.
constexpr model::ColourEntry PinkLook{
    u"桃", {255, 160, 200}, model::Rgb{224, 64, 160}, model::WindowBackground};

} // namespace

const model::ColourEntry &MarkingColourLook(marking::MarkingColour colour) {
  const auto &marked = model::MarkingColourOfIndex;
  const auto found = std::find(marked.begin(), marked.end(), colour);
  return found == marked.end() ? PinkLook : model::ColourTable[std::size_t(found - marked.begin())];
}

} // namespace ui
