#include "decoder/measure_timings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "tests/support/spectrum_signal.h"

namespace morvandell {
namespace {

// A ROM-timed data block of `bytes` bytes under hiss of standard deviation `hiss`, as it
// measures at the threshold 140.
std::optional<BlockTimings> TimingsUnderHiss(double hiss, size_t bytes) {
  testing::SquareTape tape(64);
  std::vector<uint8_t> payload(bytes);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 37 + i / 5);
  tape.Block(testing::TapBody(0xFF, payload), 100);
  std::vector<uint8_t>& samples = tape.samples();
  std::mt19937 random(11);
  std::normal_distribution<double> noise(0, hiss);
  for (uint8_t& sample : samples)
    sample = static_cast<uint8_t>(std::clamp(std::lround(sample + noise(random)), 0L, 255L));
  const MeasureRange range{samples.data(), samples.size(), 0};
  return MeasureBlockTimings(range, 0, static_cast<int64_t>(samples.size()) - 101, 140);
}

TEST(MeasureBlockTimings, HissThatCutsRunsLeavesTheRomTimings) {
  // At 20 the hiss cuts a run every few hundred: the first cut in the pilot once passed for
  // the sync, and the cut bits pulled the 0 bits' mean down.
  for (const double hiss : {0.0, 10.0, 20.0}) {
    SCOPED_TRACE(hiss);
    const std::optional<BlockTimings> timings = TimingsUnderHiss(hiss, 300);
    ASSERT_TRUE(timings);
    EXPECT_NEAR(timings->Pilot, kRomTimings.Pilot, kRomTimings.Pilot * 0.03);
    EXPECT_NEAR(timings->PilotPulses, 3223, 40);
    EXPECT_NEAR(timings->Zero, kRomTimings.Zero, kRomTimings.Zero * 0.03);
    EXPECT_NEAR(timings->One, kRomTimings.One, kRomTimings.One * 0.03);
    EXPECT_NEAR(timings->Sync1 + timings->Sync2, kRomTimings.Sync1 + kRomTimings.Sync2, 160);
    EXPECT_FALSE(IsTurbo(timings));
  }
}

TEST(MeasureBlockTimings, NoSyncOrTooFewBitsGiveNone) {
  testing::SquareTape pilot_only(64);
  pilot_only.Pilot(2000);
  const MeasureRange range{pilot_only.samples().data(), pilot_only.samples().size(), 0};
  EXPECT_FALSE(MeasureBlockTimings(range, 0, static_cast<int64_t>(range.count) - 1, 140));
  testing::SquareTape short_block(64);
  short_block.Pilot(2000);
  short_block.Sync();
  for (int half_wave = 0; half_wave < 10; ++half_wave) short_block.HalfWave(855);
  const MeasureRange short_range{short_block.samples().data(), short_block.samples().size(), 0};
  EXPECT_FALSE(
      MeasureBlockTimings(short_range, 0, static_cast<int64_t>(short_range.count) - 1, 140));
}

}  // namespace
}  // namespace morvandell
