#include "viewer/spectrum_screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvandell {
namespace {

constexpr size_t kAttributes = 6144;

// A screen with a few cells of known attributes and set pixels on rows that lie in different
// thirds and character rows of the interleaved bitmap.
std::vector<uint8_t> SampleScreen() {
  std::vector<uint8_t> screen(kSpectrumScreenBytes, 0);
  screen[0] = 0x80;                          // (0,0) set
  screen[kAttributes + 0] = 0x32;            // cell (0,0): INK 2 red, PAPER 6 yellow
  screen[256 + 1] = 0x01;                    // (15,1) set
  screen[kAttributes + 1] = 0x41;            // cell (1,0): BRIGHT, INK 1 blue, PAPER 0 black
  screen[32 + 2] = 0xFF;                     // row 8, x 16..23 set
  screen[kAttributes + 32 + 2] = 0x3C;       // cell (2,1): INK 4 green, PAPER 7 white
  screen[2048 + 256 + 31] = 0x01;            // (255,65) set
  screen[kAttributes + 8 * 32 + 31] = 0x8F;  // cell (31,8): FLASH, INK 7 white, PAPER 1 blue
  screen[4096 + 7 * 256 + 7 * 32] = 0x80;    // (0,191) set, attribute 0: black on black
  return screen;
}

TEST(SpectrumScreen, PixelsTakeTheirCellsColours) {
  const RgbPicture picture = SpectrumScreenPicture(SampleScreen());
  ASSERT_EQ(picture.width, 256);
  ASSERT_EQ(picture.height, 192);
  ASSERT_EQ(picture.rgb.size(), 256u * 192 * 3);
  const struct {
    int x, y;
    uint32_t rgb;
  } cases[] = {
      {0, 0, 0xD70000},    {1, 0, 0xD7D700},   {7, 7, 0xD7D700},     {15, 1, 0x0000FF},
      {14, 1, 0x000000},   {8, 0, 0x000000},   {16, 8, 0x00D700},    {23, 8, 0x00D700},
      {16, 9, 0xD7D7D7},   {24, 8, 0x000000},  {255, 65, 0xD7D7D7},  {254, 65, 0x0000D7},
      {255, 64, 0x0000D7}, {0, 191, 0x000000}, {100, 100, 0x000000},
  };
  for (const auto& c : cases) EXPECT_EQ(picture.PixelAt(c.x, c.y), c.rgb) << c.x << "," << c.y;
}

TEST(SpectrumScreen, ShortScreensShowBlackWhereBytesAreMissing) {
  std::vector<uint8_t> screen = SampleScreen();
  screen.resize(kAttributes + 1);  // only cell (0,0)'s attribute is left
  const RgbPicture picture = SpectrumScreenPicture(screen);
  EXPECT_EQ(picture.PixelAt(0, 0), 0xD70000u);
  EXPECT_EQ(picture.PixelAt(15, 1), 0x000000u);
  EXPECT_EQ(SpectrumScreenPicture({}).rgb, std::vector<uint8_t>(256 * 192 * 3, 0));
}

}  // namespace
}  // namespace morvandell
