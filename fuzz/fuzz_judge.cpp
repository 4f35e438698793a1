// Value entry: any typed value with any unit text must end in a consistent
// band state, with at most one message.
#include "FuzzTarget.h"

#include "model/BandState.h"
#include "model/ColourTable.h"
#include "model/Selection.h"
#include "model/ValueEntry.h"
#include "support/RecordingPlatform.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  // "value\nunit": the unit part is optional.
  const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const qsizetype split = input.indexOf('\n');
  model::BandState state;
  model::InitialiseBands(state);
  state.ValueText = QString::fromUtf8(split < 0 ? input : input.left(split));
  if (split >= 0)
    state.UnitText = QString::fromUtf8(input.mid(split + 1));

  platform::RecordingPlatform platform;
  model::Judge(state, platform);

  if (platform.messages.size() > 1)
    std::abort();
  for (int band = 1; band <= model::BandCount; ++band) {
    if (!model::IsAllowed(band, state.bandIndex(band)))
      std::abort();
    int released = 0;
    for (int colour = 0; colour < model::ColourCount; ++colour)
      if (model::IsAllowed(band, colour) && !state.cellPressed(band, colour)) {
        ++released;
        if (colour != state.bandIndex(band))
          std::abort();
      }
    if (released > 1)
      std::abort();
  }
  return 0;
}
