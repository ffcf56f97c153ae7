/*
 * Tests ReverseSignal, which mirrors every sample about silence as 255 - x, so 200 becomes 55 and
 * a second call restores the input. Also tests ReverseRange, which mirrors only the indexes from
 * start to end, both included, after clipping them to the recording.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editing/signal_filters.h"

namespace morvandell {
namespace {

TEST(ReverseSignal, MirrorsAboutSilenceAndTwiceRestores) {
  const std::vector<uint8_t> original{0, 127, 128, 200, 255};
  std::vector<uint8_t> samples = original;
  ReverseSignal(samples);
  EXPECT_EQ(samples, (std::vector<uint8_t>{255, 128, 127, 55, 0}));
  ReverseSignal(samples);
  EXPECT_EQ(samples, original);
}

TEST(ReverseRange, ReversesTheIncludedIndexesWithinTheRecording) {
  const struct {
    const char* what;
    SampleRange range;
    std::vector<uint8_t> expected;
  } cases[] = {
      {"one sample", {2, 2}, {10, 20, 225, 40, 50}},
      {"both ends included", {1, 3}, {10, 235, 225, 215, 50}},
      {"end before start", {3, 1}, {10, 20, 30, 40, 50}},
      {"start before the recording", {-4, 0}, {245, 20, 30, 40, 50}},
      {"end past the recording", {4, 1000}, {10, 20, 30, 40, 205}},
      {"wholly outside", {5, 9}, {10, 20, 30, 40, 50}},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh recording. {-4, 0} reaches only index 0, {4, 1000} only index
    // 4, and an end before the start changes nothing.
    std::vector<uint8_t> samples{10, 20, 30, 40, 50};
    ReverseRange(samples, c.range);
    EXPECT_EQ(samples, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace morvandell
