// The Spectrum bitmap is 192 rows of 32 bytes, the leftmost pixel in bit 7, stored in thirds of
// 64 rows; within a third, byte rows go by character row last: row y lies at
// (y's third) * 2048 + (y mod 8) * 256 + (y / 8 mod 8) * 32. The 768 attributes follow, one per
// 8 x 8 cell: INK in bits 0-2, PAPER in bits 3-5, BRIGHT in bit 6, FLASH in bit 7. A colour
// number's bits are blue (1), red (2) and green (4).
#include "viewer/spectrum_screen.h"

namespace morvandell {
namespace {

constexpr size_t kBitmapBytes = 6144;
constexpr int kBytesPerRow = 32;
constexpr int kCellSize = 8;
constexpr uint8_t kNormalLevel = 0xD7;
constexpr uint8_t kBrightLevel = 0xFF;
constexpr uint8_t kBrightBit = 0x40;
constexpr int kBlueBit = 1, kRedBit = 2, kGreenBit = 4;

size_t BitmapRowOffset(int y) {
  return static_cast<size_t>((y & 0xC0) << 5 | (y & 0x07) << 8 | (y & 0x38) << 2);
}

void PutColour(uint8_t* pixel, int colour, bool bright) {
  const uint8_t level = bright ? kBrightLevel : kNormalLevel;
  pixel[0] = colour & kRedBit ? level : 0;
  pixel[1] = colour & kGreenBit ? level : 0;
  pixel[2] = colour & kBlueBit ? level : 0;
}

}  // namespace

RgbPicture SpectrumScreenPicture(std::span<const uint8_t> screen) {
  const auto byte_at = [screen](size_t at) -> uint8_t {
    return at < screen.size() ? screen[at] : 0;
  };
  RgbPicture picture{kSpectrumScreenWidth, kSpectrumScreenHeight,
                     std::vector<uint8_t>(kSpectrumScreenWidth * kSpectrumScreenHeight * 3)};
  uint8_t* pixel = picture.rgb.data();
  for (int y = 0; y < kSpectrumScreenHeight; ++y) {
    for (int column = 0; column < kBytesPerRow; ++column) {
      const uint8_t bits = byte_at(BitmapRowOffset(y) + column);
      const uint8_t attribute =
          byte_at(kBitmapBytes + static_cast<size_t>(y / kCellSize * kBytesPerRow + column));
      const bool bright = attribute & kBrightBit;
      for (int bit = 7; bit >= 0; --bit, pixel += 3)
        PutColour(pixel, bits >> bit & 1 ? attribute & 7 : attribute >> 3 & 7, bright);
    }
  }
  return picture;
}

}  // namespace morvandell
