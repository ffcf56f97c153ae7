// A picture as 8-bit red, green and blue values, row by row from the top left.
#pragma once

#include <cstdint>
#include <vector>

namespace morvandell {

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3 bytes

  // The red, green and blue of the pixel at (x, y), packed as 0xRRGGBB.
  uint32_t PixelAt(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * width + x) * 3;
    return static_cast<uint32_t>(rgb[at]) << 16 | rgb[at + 1] << 8 | rgb[at + 2];
  }
};

}  // namespace morvandell
