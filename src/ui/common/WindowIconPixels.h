#pragma once

#include <cstdint>
#include <span>

namespace ui {

// One size of the window icon as premultiplied ARGB pixels, row by row.
struct IconPixels {
  int size;
  const std::uint32_t *pixels;
};

// The sizes of the window icon, smallest first; compiled in from the icon
// PNGs at build time.
std::span<const IconPixels> WindowIconPixels();

} // namespace ui
