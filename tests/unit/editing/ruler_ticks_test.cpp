#include "editing/ruler_ticks.h"

#include <gtest/gtest.h>

#include "common/time_text.h"

namespace morvandell {
namespace {

constexpr int32_t kRate = 22050;
constexpr int kMinPixels = 80;

// The labelled ticks at three zooms: 2 px a sample, 100 samples a column and the whole hour in
// 1100 columns. The step grows with the zoom and labels never crowd.
TEST(RulerTicks, LabelStepFollowsTheZoom) {
  const struct {
    ViewZoom zoom;
    int64_t viewStart;
    int64_t stepMs;
    const char* firstLabel;
    const char* secondLabel;
  } cases[] = {
      {{2, 1}, kRate, 2, "0:01.000", "0:01.002"},
      {{1, 100}, 0, 500, "0:00.000", "0:00.500"},
      {{1, 3600 * kRate / 1100 + 1}, 0, 300000, "0:00.000", "5:00.000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RulerStepMs(c.zoom, kRate, kMinPixels), c.stepMs);
    const auto ticks = RulerTicks(c.viewStart, c.zoom, 1100, kRate, kMinPixels);
    std::vector<RulerTick> labelled;
    for (const RulerTick& tick : ticks) {
      if (tick.Labelled) labelled.push_back(tick);
    }
    ASSERT_GE(labelled.size(), 2u);
    EXPECT_EQ(ClockTimeText(labelled[0].Ms * kRate / 1000, kRate), c.firstLabel);
    EXPECT_EQ(ClockTimeText((labelled[1].Ms * kRate + 999) / 1000, kRate), c.secondLabel);
    EXPECT_GE(labelled[1].Column - labelled[0].Column, kMinPixels);
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_GT(ticks[i].Column, ticks[i - 1].Column);
    EXPECT_LT(ticks.back().Column, 1100);
  }
}

TEST(RulerTicks, NoneWithoutARate) {
  EXPECT_TRUE(RulerTicks(0, ViewZoom{}, 800, 0, kMinPixels).empty());
}

}  // namespace
}  // namespace morvandell
