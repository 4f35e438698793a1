#pragma once

#include "model/BandState.h"

namespace platform {
class Platform;
}

namespace model {

// From a typed value and unit to the first three bands.

// Checks the value text and, when it is a number from 0.01 to 990, converts it.
void Judge(BandState &state, platform::Platform &platform);
void ValueToBands(BandState &state, platform::Platform &platform);

// The keyboard commands' way into the value text: a character appended even
// past the box's typing limit, which is for typing only, or the text cleared.
void AppendToValue(BandState &state, QChar character);
void ClearValue(BandState &state);

} // namespace model
