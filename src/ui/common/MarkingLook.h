#pragma once

#include "marking/MarkingColours.h"
#include "model/ColourTable.h"

namespace ui {

// How a marking colour is drawn: the main window's cell and header colours
// for its thirteen, pink's own for pink.
const model::ColourEntry &MarkingColourLook(marking::MarkingColour colour);

} // namespace ui
