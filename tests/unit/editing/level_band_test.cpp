#include "editing/level_band.h"

#include <gtest/gtest.h>

namespace morvandell {
namespace {

TEST(LevelBand, BandFromTheTwoScrollValues) {
  const struct {
    int scroll0;
    int scroll1;
    LevelBand drawn;
    BandLevels read;
    int threshold;
  } cases[] = {
      {60, 128, {48, 102, 195, 127}, {195, 127}, 127},  // the bars' starting values
      // Swapped bars still draw the band between them, but read straight the levels are
      // upside down until a bar moves.
      {128, 60, {48, 102, 195, 127}, {127, 195}, 127},
      {0, 255, {0, 204, 255, 0}, {255, 0}, 0},
      {90, 90, {72, 72, 165, 165}, {165, 165}, 165},
  };
  for (const auto& c : cases) {
    const LevelBand drawn = BandOfScrolls(c.scroll0, c.scroll1, 204);
    EXPECT_EQ(drawn.BandTop, c.drawn.BandTop) << c.scroll0 << " " << c.scroll1;
    EXPECT_EQ(drawn.BandBottom, c.drawn.BandBottom) << c.scroll0 << " " << c.scroll1;
    EXPECT_EQ(drawn.BandUpper, c.drawn.BandUpper) << c.scroll0 << " " << c.scroll1;
    EXPECT_EQ(drawn.BandLower, c.drawn.BandLower) << c.scroll0 << " " << c.scroll1;
    const BandLevels read = UnorderedBandLevels(c.scroll0, c.scroll1);
    EXPECT_EQ(read.BandUpper, c.read.BandUpper) << c.scroll0 << " " << c.scroll1;
    EXPECT_EQ(read.BandLower, c.read.BandLower) << c.scroll0 << " " << c.scroll1;
    EXPECT_EQ(BeepThresholdOf(read), c.threshold) << c.scroll0 << " " << c.scroll1;
  }
}

}  // namespace
}  // namespace morvandell
