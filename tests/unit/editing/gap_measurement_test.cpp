#include "editing/gap_measurement.h"

#include <gtest/gtest.h>

namespace morvandell {
namespace {

TEST(GapMeasurement, TwoClicksGiveTheGapInSamples) {
  GapMeasurement gap;
  EXPECT_EQ(gap.Gap(), GapMeasurement::kGapAtStart);
  EXPECT_EQ(gap.Click(100), std::nullopt);  // not measuring: a click does nothing
  EXPECT_EQ(gap.Start(), "?S?");
  EXPECT_TRUE(gap.measuring());
  EXPECT_EQ(gap.Gap(), std::nullopt);
  EXPECT_EQ(gap.Move(120), std::nullopt);  // no first click yet
  EXPECT_EQ(gap.Click(100), "?E?");
  EXPECT_EQ(gap.Gap(), std::nullopt);
  EXPECT_EQ(gap.Move(131), "15");
  EXPECT_EQ(gap.Gap(), 15);       // the caption shows a number, and the checks read it
  EXPECT_EQ(gap.Move(69), "15");  // either side of the first click
  EXPECT_EQ(gap.Click(150), "25");
  EXPECT_FALSE(gap.measuring());
  EXPECT_EQ(gap.Move(160), std::nullopt);
  EXPECT_EQ(gap.Gap(), 25);
}

TEST(GapMeasurement, AFirstClickAtColumnZeroIsNotRemembered) {
  GapMeasurement gap;
  (void)gap.Start();
  EXPECT_EQ(gap.Click(0), "?E?");
  EXPECT_EQ(gap.Click(40), "?E?");  // taken as the first click
  EXPECT_EQ(gap.Click(41), "0");
  EXPECT_FALSE(gap.measuring());
  EXPECT_EQ(gap.Gap(), 0);
}

}  // namespace
}  // namespace morvandell
