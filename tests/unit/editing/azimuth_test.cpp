// Re-centring the selection on the silence level.
#include "editing/azimuth.h"

#include <gtest/gtest.h>

#include "tests/unit/editing/store_fixture.h"

namespace morvandell {
namespace {

using editing_test::StoreOf;
using Samples = std::vector<uint8_t>;

TEST(AdjustAzimut, CentresTheSelectedSamples) {
  const struct {
    Samples selected, centred;
  } cases[] = {
      {{140, 220, 180}, {88, 168, 128}},  // offset 52
      {{100, 101}, {128, 129}},           // offset -28
      {{0, 255, 254}, {1, 255, 255}},     // offset -1: 256 stays 255
      {{77}, {128}},
  };
  for (const auto& c : cases) {
    // Samples 0 and the last lie outside the selection and keep their value.
    Samples recording{9};
    recording.insert(recording.end(), c.selected.begin(), c.selected.end());
    recording.push_back(250);
    SampleStore store = StoreOf(recording);
    const SampleRange selected{1, static_cast<int64_t>(c.selected.size())};
    Adjust_Azimut(store, selected);
    Samples expected{9};
    expected.insert(expected.end(), c.centred.begin(), c.centred.end());
    expected.push_back(250);
    EXPECT_EQ(store.WaveData, expected);
    EXPECT_EQ(AzimuthOffset(store, selected), 0);  // centred: a second run has nothing to do
  }
}

TEST(AdjustAzimut, RangeOutOfOrderOrPastTheEnd) {
  SampleStore store = StoreOf({9, 140, 220, 180});
  Adjust_Azimut(store, {3, 2});
  EXPECT_EQ(store.WaveData, (Samples{9, 140, 220, 180}));
  Adjust_Azimut(store, {1, 10});
  EXPECT_EQ(store.WaveData, (Samples{9, 88, 168, 128}));
}

}  // namespace
}  // namespace morvandell
