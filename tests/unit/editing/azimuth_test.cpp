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
    store.SelStart = 1;
    store.SelEnd = static_cast<int32_t>(c.selected.size());
    ASSERT_TRUE(AdjustAzimuthAuto(store));
    Samples expected{9};
    expected.insert(expected.end(), c.centred.begin(), c.centred.end());
    expected.push_back(250);
    EXPECT_EQ(store.WaveData, expected);
    EXPECT_EQ(store.UndoData.Latest(), recording);
    EXPECT_EQ(AzimuthOffset(store), 0);  // centred: a second run has nothing to do
  }
}

TEST(AdjustAzimut, SelectionOutOfOrderOrPastTheEnd) {
  SampleStore store = StoreOf({9, 140, 220, 180});
  store.SelStart = 3;
  store.SelEnd = 2;
  Adjust_Azimut(store);
  EXPECT_EQ(store.WaveData, (Samples{9, 140, 220, 180}));
  store.SelStart = 1;
  store.SelEnd = 10;
  Adjust_Azimut(store);
  EXPECT_EQ(store.WaveData, (Samples{9, 88, 168, 128}));
}

}  // namespace
}  // namespace morvandell
