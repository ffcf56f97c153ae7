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

TEST(ScrollPosition, AfterACut) {
  const struct {
    const char* name;
    int current;
    int64_t sel_start;
    double ratio;
    int position;
  } cases[] = {
      {"bar at or right of the cut point moves to it", 500, 3000, 30.0, 100},
      {"bar left of the cut point jumps near the end", 50, 3000, 30.0, 32737},
      {"steps of 29.5 samples are taken as 30", 500, 3000, 29.5, 100},
      {"short recording: a ratio rounding to 0", 10, 2000, 0.3, 0},
      {"a ratio of exactly one half rounds to 0", 10, 2000, 0.5, 0},
      {"a ratio of 0", 10, 2000, 0.0, 0},
      {"a cut point past the bar's end is kept on it", 40000, 40000, 1.0, 32767},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CutScrollPosition(c.current, c.sel_start, c.ratio, kScrollBarMaximum), c.position)
        << c.name;
  // A long recording's bar has a position per sample.
  EXPECT_EQ(CutScrollPosition(50, 60000, 1.0, 100000), 99999);
  EXPECT_EQ(CutScrollPosition(70000, 60000, 1.0, 100000), 60000);
}

}  // namespace
}  // namespace morvandell
