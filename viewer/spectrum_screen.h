// A Spectrum screen (6912 bytes: the bitmap, then the attributes) as a picture.
#pragma once

#include <cstdint>
#include <span>

#include "viewer/rgb_picture.h"

namespace morvandell {

inline constexpr size_t kSpectrumScreenBytes = 6912;
inline constexpr int kSpectrumScreenWidth = 256;
inline constexpr int kSpectrumScreenHeight = 192;

// The 256 x 192 picture of `screen`: each pixel set in the bitmap takes its cell's INK colour,
// each clear one its PAPER colour, both brighter when the cell is BRIGHT. FLASH cells show as
// they look before they first swap. Missing bytes count as 0; bytes past 6912 are ignored.
RgbPicture SpectrumScreenPicture(std::span<const uint8_t> screen);

}  // namespace morvandell
