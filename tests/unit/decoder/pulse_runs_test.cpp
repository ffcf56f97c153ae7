// The runs of samples behind a block's pulses, lined up with the pulse values the measuring kept.
#include "decoder/pulse_runs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace morvandell {
namespace {

// Runs of `over` samples at `level` (0: under the threshold of 100) one after the other.
std::vector<uint8_t> Samples(const std::vector<std::pair<int, uint8_t>>& runs) {
  std::vector<uint8_t> samples;
  for (const auto& [count, level] : runs) samples.insert(samples.end(), count, level);
  return samples;
}

TEST(PulseRuns, LineUpWithThePulsesKept) {
  // Pulses of 3, 5 and 2 samples at 200 and 250, the last at the block's end.
  const std::vector<uint8_t> samples =
      Samples({{3, 200}, {4, 0}, {5, 250}, {6, 0}, {60, 255}, {2, 0}, {2, 200}});
  const MeasuredSamples measured{{samples.data(), samples.size(), 1000}, 100};
  const int64_t last = 1000 + static_cast<int64_t>(samples.size()) - 1;
  struct Case {
    const char* name;
    std::vector<int32_t> pulses;
    std::vector<PulseRun> runs;  // empty: not lined up
  };
  const Case cases[] = {
      // 60 samples at 255 make a surface too large to keep: the gap before the next one grows.
      {"by surface", {600, 1250, 400}, {{3, 4}, {5, 6 + 60 + 2}, {2, 0}}},
      {"by length", {3, 5, 60, 2}, {{3, 4}, {5, 6}, {60, 2}, {2, 0}}},
      {"other values", {600, 1251, 400}, {}},
      {"a pulse more", {600, 1250, 400, 400}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<PulseRun> runs = BlockPulseRuns(measured, 1000, last, c.pulses);
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].Over, c.runs[i].Over) << i;
      EXPECT_EQ(runs[i].Under, c.runs[i].Under) << i;
    }
  }
  // Samples outside the recording's range give nothing.
  EXPECT_TRUE(BlockPulseRuns(measured, 990, last, cases[0].pulses).empty());
}

}  // namespace
}  // namespace morvandell
