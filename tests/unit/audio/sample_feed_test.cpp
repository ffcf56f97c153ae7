// What the play command plays and how its samples are handed out.
#include "audio/sample_feed.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvandell {
namespace {

SampleStore StoreOf(size_t samples) {
  SampleStore store;
  store.WaveData.assign(samples, 128);
  return store;
}

TEST(SampleFeed, PlaysTheSelectionElseFromTheViewOn) {
  const struct {
    size_t samples;
    int32_t sel_start, sel_end;
    int64_t view_start;
    int64_t first, last;
  } cases[] = {
      {1000, 10, 20, 500, 10, 20},    // the selection, wherever the view is
      {1000, 20, 10, 0, 10, 20},      // ends in either order
      {1000, 10, 5000, 0, 10, 999},   // held to the recording
      {1000, 10, 0, 300, 300, 999},   // one end only: from the view on
      {1000, 0, 0, 0, 0, 999},        // no selection
      {1000, 0, 0, 2000, 2000, 999},  // the view past the end: nothing
      {1, 0, 0, 0, 0, -1},            // nothing loaded
  };
  for (const auto& c : cases) {
    const SampleRange range = PlayRangeOf(StoreOf(c.samples), c.sel_start, c.sel_end, c.view_start);
    EXPECT_EQ(range.First, c.first) << c.sel_start << ".." << c.sel_end << " from " << c.view_start;
    EXPECT_EQ(range.Last, c.last) << c.sel_start << ".." << c.sel_end << " from " << c.view_start;
  }
}

TEST(SampleFeed, HandsOutTheStretchInChunksAndStopsAtTheRecordingsEnd) {
  std::vector<uint8_t> samples(100);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i);
  SampleFeed feed(samples, {10, 29});
  uint8_t out[8] = {};
  std::vector<uint8_t> played;
  while (const size_t count = feed.Read(out, sizeof out))
    played.insert(played.end(), out, out + count);
  EXPECT_EQ(played, std::vector<uint8_t>(samples.begin() + 10, samples.begin() + 30));
  EXPECT_TRUE(feed.AtEnd());

  // The recording shortened by an edit while it plays: the feed ends where the samples do.
  SampleFeed cut(samples, {90, 99});
  ASSERT_EQ(cut.Read(out, 4), 4u);
  samples.resize(95);
  EXPECT_EQ(cut.Read(out, sizeof out), 1u);
  EXPECT_EQ(out[0], 94);
  EXPECT_EQ(cut.Read(out, sizeof out), 0u);
  EXPECT_TRUE(cut.AtEnd());
}

}  // namespace
}  // namespace morvandell
