#include "editing/pulse_rebuilding.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvandell {
namespace {

using Samples = std::vector<uint8_t>;

// Band 127..195 throughout, the selection covering the whole recording.
TEST(PulseRebuilding, RebuildsTipsInsideTheBandByTheirWidth) {
  const struct {
    const char* name;
    int end_level;
    Samples before;
    Samples after;
  } cases[] = {
      // Tip 150 at 1, the third sample after it is the first at or below 127: w = 3,
      // d2 = (150 - 200) \ 2 = -25. The scan resumes at 5; 140 at 6 is a tip of width 1.
      {"peak of width 3",
       200,
       {100, 150, 140, 130, 60, 120, 140, 100},
       {100, 175, 200, 175, 60, 120, 200, 100}},
      {"peak plateau",
       200,
       {100, 150, 140, 140, 140, 140, 140, 140, 140, 100, 60},
       {100, 200, 200, 200, 200, 200, 200, 200, 200, 100, 60}},
      // Trough 130 between 150s, 196 two places on: w = 2, W(s + 1) = 60 + 70 \ 2.
      {"trough of width 2", 60, {150, 130, 150, 196, 200}, {150, 60, 95, 196, 200}},
      {"widths 4 and 5",
       200,
       {100, 150, 140, 140, 140, 100, 0, 190, 150, 150, 150, 150, 100, 0},
       {100, 175, 188, 200, 188, 100, 0, 195, 198, 200, 198, 195, 100, 0}},
      {"tips outside the band", 200, {100, 196, 100, 126, 100}, {100, 196, 100, 126, 100}},
      {"a rising slope is no tip", 200, {100, 150, 160, 170, 100}, {100, 150, 160, 200, 100}},
  };
  for (const auto& c : cases) {
    Samples wave = c.before;
    RebuildPulses(wave, 0, static_cast<int64_t>(wave.size()) - 1, 127, 195, c.end_level);
    EXPECT_EQ(wave, c.after) << c.name;
  }
}

TEST(PulseRebuilding, KeepsToTheSelectionAndTheRecording) {
  // The sample at the selection's start is never a tip.
  Samples wave{100, 150, 100, 150, 100};
  RebuildPulses(wave, 1, 3, 127, 195, 200);
  EXPECT_EQ(wave, (Samples{100, 150, 100, 200, 100}));

  // The last sample has no follower: no tip, nothing read past the end.
  wave = {100, 120, 150};
  RebuildPulses(wave, 0, 2, 127, 195, 200);
  EXPECT_EQ(wave, (Samples{100, 120, 150}));

  // A plateau stops at the end of the recording.
  wave = {100, 150, 150, 150, 150, 150, 150, 150};
  RebuildPulses(wave, 0, 7, 127, 195, 200);
  EXPECT_EQ(wave, (Samples{100, 200, 200, 200, 200, 200, 200, 200}));
}

}  // namespace
}  // namespace morvandell
