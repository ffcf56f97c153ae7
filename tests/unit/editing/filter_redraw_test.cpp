/*
 * Tests two functions. Redraw_Wav draws one cycle of `alf` samples into a recording from a given
 * index and returns its amplitude; in every case that amplitude equals the distance of `top` from
 * 128 (228 gives 100, 60 gives 68, 0 gives 128). RedrawHarmonics replaces each cycle that starts
 * at a downward crossing and must report success.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editing/signal_filters.h"
#include "tests/unit/editing/filter_cases.h"

namespace morvandell {
namespace {

using namespace filter_test;

TEST(Redraw_Wav, DrawsOneCycleAndGivesTheAmplitude) {
  const struct {
    const char* what;
    uint8_t top;
    int16_t alf;
    std::vector<uint8_t> expected;
    uint8_t amplitude;
  } cases[] = {
      // f = 1102 (not 1102.5), amplitude 78: the cycle turns slightly short of a full period.
      {"peak, falls first",
       228,
       20,
       {128, 103, 82,  64,  53,  50,  53,  64,  82,  103,
        127, 151, 173, 191, 202, 205, 202, 191, 174, 152},
       100},
      {"trough, rises first", 60, 5, {128, 178, 159, 96, 77}, 68},
      {"full-scale trough", 0, 5, {128, 223, 186, 69, 32}, 128},
  };
  for (const auto& c : cases) {
    // The drawn stretch is padded with a 7 on each side: 22 samples for alf 20, drawn at indexes
    // 1..20. Any write outside the cycle would change one of the 7s.
    std::vector<uint8_t> samples(static_cast<size_t>(c.alf) + 2, 7);
    EXPECT_EQ(Redraw_Wav(samples, 1, c.top, c.alf), c.amplitude) << c.what;
    EXPECT_EQ(samples, Join({{7}, c.expected, {7}})) << c.what;
  }
}

TEST(Redraw_Wav, WritesOnlyWithinTheRecording) {
  std::vector<uint8_t> samples(3, 7);
  // Only indexes 1 and 2 exist past the start, so only the cycle's first two values, 128 and 103,
  // are written.
  EXPECT_EQ(Redraw_Wav(samples, 1, 228, 20), 100);
  EXPECT_EQ(samples, (std::vector<uint8_t>{7, 128, 103}));
  // A start of -1 puts the cycle's second, third and fourth values (103, 82, 64) at indexes 0..2.
  EXPECT_EQ(Redraw_Wav(samples, -1, 228, 20), 100);
  EXPECT_EQ(samples, (std::vector<uint8_t>{103, 82, 64}));
  // An alf of 0 writes nothing, but the amplitude is still returned: 200 - 128 = 72.
  EXPECT_EQ(Redraw_Wav(samples, 0, 200, 0), 72);
  EXPECT_EQ(samples, (std::vector<uint8_t>{103, 82, 64}));
}

TEST(RedrawHarmonics, ReplacesEachCycleFromDownwardCrossing) {
  // Each 10-sample span of the square waves below is redrawn as this cycle, which starts at 128
  // and falls first.
  const std::vector<uint8_t> ten_cycle{128, 95, 74, 74, 95, 128, 160, 181, 181, 160};
  ExpectFilterResults(
      RedrawHarmonics,
      {
          // The first 5 high samples form a 5-sample cycle; every later cycle spans 10 samples
          // (amplitude 72 x 100 \ 128 = 56); the last 5 low samples have no crossing after them.
          {"square wave 5/5",
           Runs({{5, 200}, {5, 60}, {5, 200}, {5, 60}, {5, 200}, {5, 60}, {5, 200}, {5, 60}}),
           Join({{128, 74, 95, 160, 181}, ten_cycle, ten_cycle, ten_cycle, Runs({{5, 60}})})},
          {"60-sample cycle", Runs({{10, 200}, {30, 60}, {30, 200}, {10, 60}}),
           Join({ten_cycle, Runs({{60, 128}, {10, 60}})})},
          {"dead band", {140, 129, 126, 131, 140, 140}, {140, 128, 128, 131, 140, 140}},
          {"three samples", {200, 60, 200}, {200, 60, 200}},
          {"empty", {}, {}},
      });
}

}  // namespace
}  // namespace morvandell
