/*
 * Checks the mapping between chart rows and pulse values, with row 0 at the top for the largest
 * pulse and row `height` at the bottom for 0. It also checks the chart built from a pulse list:
 * which rows the pulses mark, where the scale lines fall, and what one pulse or none gives under
 * each pen.
 */
#include "decoder/level_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace morvandell {
namespace {

TEST(LevelChart, ValueUnderAPosition) {
  struct Case {
    int y, height;
    int32_t pulseMax, value;
  };
  // Each value is floor(pulseMax * (height - y) / height), and a zero pulseMax gives 0 on any row.
  const Case cases[] = {
      {2000, 4155, 2500, 1296},  // floor(2500 * 2155 / 4155)
      {4155, 4155, 2500, 0},     // the bottom
      {0, 4155, 2500, 2500},     // the top
      {138, 277, 2500, 1254},    // floor(1254.5)
      {10, 277, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelValueAt(c.y, c.height, c.pulseMax), c.value) << c.y << " " << c.height;
  }
}

TEST(LevelChart, RowOfAValue) {
  // The row is height minus floor(value * height / pulseMax), so a value over pulseMax gives a
  // negative row.
  EXPECT_EQ(LevelRowOf(2500, 2500, 277), 0);
  EXPECT_EQ(LevelRowOf(1, 2500, 277), 277);     // floor(0.11) = 0: just below the picture
  EXPECT_EQ(LevelRowOf(1250, 2500, 277), 139);  // 277 - floor(138.5)
  EXPECT_EQ(LevelRowOf(3000, 2500, 277), -55);  // above the top
}

TEST(LevelChart, PulsesMarkTheirRowsOnTheScaleOfTheLargest) {
  const std::vector<int32_t> pulses{1000, 2000, 1000, 1001, 500};
  const LevelChart chart = ComputeLevelChart(pulses, 100, LevelChartPen::Surfaces);
  EXPECT_EQ(chart.PulseMax, 2000);
  // There is one entry per row from 0 to the height inclusive: 101 for a height of 100.
  ASSERT_EQ(chart.PulseRows.size(), 101u);
  std::vector<int> rows;
  for (int y = 0; y <= 100; ++y) {
    if (chart.PulseRows[y]) rows.push_back(y);
  }
  EXPECT_EQ(rows, (std::vector<int>{0, 50, 75}));  // 1001 shares row 50 with 1000
  // Scale lines at 0, 500, 1000, 1500 and 2000.
  EXPECT_EQ(chart.ScaleRows, (std::vector<int>{100, 75, 50, 25, 0}));
}

TEST(LevelChart, ScaleLinesAboveTheTopAreLeftOut) {
  const std::vector<int32_t> pulses{1200, 300};
  const LevelChart chart = ComputeLevelChart(pulses, 120, LevelChartPen::Surfaces);
  // Lines fall at 0, 500 and 1000 (rows 120, 70 and 20); 1500 would be row 120 - 150 = -30, above
  // the top.
  EXPECT_EQ(chart.ScaleRows, (std::vector<int>{120, 70, 20}));
}

TEST(LevelChart, SurfacesNeedsTwoPulsesRmsOne) {
  const std::vector<int32_t> one{700};
  const LevelChart surfaces = ComputeLevelChart(one, 50, LevelChartPen::Surfaces);
  EXPECT_EQ(std::count(surfaces.PulseRows.begin(), surfaces.PulseRows.end(), 1), 0);
  const LevelChart rms = ComputeLevelChart(one, 50, LevelChartPen::RmsValue);
  // The lone pulse is also the largest, so it marks the top row.
  EXPECT_EQ(rms.PulseRows[0], 1);
}

TEST(LevelChart, NoPulsesGiveOnlyTheBottomLine) {
  const LevelChart chart = ComputeLevelChart({}, 50, LevelChartPen::RmsValue);
  EXPECT_EQ(chart.PulseMax, 0);
  EXPECT_EQ(chart.ScaleRows, (std::vector<int>{50}));
  EXPECT_EQ(std::count(chart.PulseRows.begin(), chart.PulseRows.end(), 1), 0);
}

}  // namespace
}  // namespace morvandell
