/*
 * Checks CSW pulse coding: a pulse of 1 to 255 samples is one byte, a longer one a zero byte then
 * four little-endian count bytes (70000 is 0x11170, so 70 11 01 00), and that counting skips a
 * cut-off long pulse.
 */
#include "blocks/csw_pulses.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace morvandell {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(CswPulses, ShortPulsesTakeAByteLongOnesFive) {
  const struct {
    uint32_t samples;
    Bytes coded;
  } cases[] = {
      {1, {1}},
      {255, {255}},
      {256, {0, 0x00, 0x01, 0x00, 0x00}},
      {70000, {0, 0x70, 0x11, 0x01, 0x00}},
  };
  Bytes all;
  for (const auto& c : cases) {
    Bytes coded;
    AppendCswPulse(coded, c.samples);
    EXPECT_EQ(coded, c.coded) << c.samples;
    AppendCswPulse(all, c.samples);
  }
  EXPECT_EQ(CswPulseCount(all), 4u);
  // A long pulse whose length was cut off is no pulse.
  all.resize(all.size() - 2);
  EXPECT_EQ(CswPulseCount(all), 3u);
}

}  // namespace
}  // namespace morvandell
