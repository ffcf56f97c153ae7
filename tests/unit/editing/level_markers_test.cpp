/*
 * Tests how two marker levels become an expansion coefficient and its per-cent text, and how a row
 * of a 204-row graph becomes a level from 0 to 255 with a snap flag for rows clamped above or
 * below the graph.
 */
#include "editing/level_markers.h"

#include <gtest/gtest.h>

namespace morvandell {
namespace {

TEST(LevelMarkers, CoefficientAndPerCentFromTheTwoLevels) {
  const struct {
    int start;
    int end;
    double coeff;
    const char* text;
  } cases[] = {
      {175, 200, 72.0 / 47 - 1, "153"},
      {100, 200, 72.0 / -28 - 1, "-258"},  // the floor of -257.14
      {128, 200, 72.0 / -1 - 1, "-7200"},  // a start on the silence level counts as 127
      {200, 200, 0, "100"},
      {253, 183, 55.0 / 125 - 1, "44"},  // 0.44 is just under itself in floating point
  };
  for (const auto& c : cases) {
    // Levels are measured from 128. For 175 and 200 that is 47 and 72, so the coefficient is 72 /
    // 47 - 1 and the text is the floor of 100 x 72 / 47 = 153.19, which is 153.
    EXPECT_DOUBLE_EQ(ExpandCoeffOf(c.start, c.end), c.coeff) << c.start << " " << c.end;
    EXPECT_EQ(CoeffText(c.start, c.end), c.text) << c.start << " " << c.end;
  }
}

TEST(LevelMarkers, LevelOfARowHeldToTheGraph) {
  const struct {
    double row;
    MarkerLevel level;
  } cases[] = {
      {0, {255, MarkerSnap::None}},  {102, {127, MarkerSnap::None}}, {204, {0, MarkerSnap::None}},
      {80, {155, MarkerSnap::None}}, {-3, {255, MarkerSnap::Top}},   {210, {0, MarkerSnap::Bottom}},
  };
  for (const auto& c : cases) {
    // The rows give 1.25 levels each: row 80 gives 255 - 100 = 155. Rows below 0 or past 204 snap
    // to 255 or 0.
    const MarkerLevel level = MarkerLevelAtRow(c.row, 204);
    EXPECT_EQ(level.level, c.level.level) << c.row;
    EXPECT_EQ(level.snap, c.level.snap) << c.row;
  }
}

}  // namespace
}  // namespace morvandell
