// Scroll-bar positions for samples, and where the bar goes after a cut.
#include "editing/scroll_position.h"

#include <gtest/gtest.h>

namespace morvandell {
namespace {

TEST(ScrollPosition, SampleToBarPositionStaysOnTheBar) {
  const double ratio = 30.0;  // 30 samples a step
  EXPECT_EQ(ScrollValueOf(3000, ratio, kScrollBarMaximum), 100);
  EXPECT_EQ(ScrollValueOf(45, ratio, kScrollBarMaximum), 2) << "1.5 rounds to even";
  EXPECT_EQ(ScrollValueOf(32767 * 30 + 1, ratio, kScrollBarMaximum), 32767)
      << "one past the last sample";
  EXPECT_EQ(ScrollValueOf(500, 0.0, kScrollBarMaximum), 0) << "empty store";
  EXPECT_EQ(ScrollValueOf(5'000'001, 1.0, 5'000'000), 5'000'000) << "a long recording's end";
}

// Short recordings keep the 32767 steps; longer ones get a step per sample, so no sample lies
// between two positions of the bar.
TEST(ScrollPosition, RatioNeverPassesOneSamplePerStep) {
  const struct {
    int64_t highest;
    double ratio;
    int maximum;
  } cases[] = {
      {999, 999 / 32767.0, 32767},
      {32767, 1.0, 32767},
      {32768, 1.0, 32768},
      {79'380'000, 1.0, 79'380'000},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(ScrollRatioFor(c.highest), c.ratio) << c.highest;
    EXPECT_EQ(ScrollBarMaximumFor(c.highest), c.maximum) << c.highest;
  }
}

// After a cut the view stays put while it shows the join, and otherwise brings it a third of
// the way in.
TEST(ScrollPosition, ViewKeepsTheJoin) {
  const struct {
    const char* name;
    int64_t view_start, shown, join, expected;
  } cases[] = {
      {"join in view: the view stays", 1000, 400, 1200, 1000},
      {"join at the view's first sample", 1000, 400, 1000, 1000},
      {"join just past the view", 1000, 400, 1400, 1267},
      {"join before the view", 5000, 300, 2000, 1900},
      {"join near the start: never before 0", 5000, 300, 50, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JoinViewStart(c.view_start, c.shown, c.join), c.expected) << c.name;
}

}  // namespace
}  // namespace morvandell
