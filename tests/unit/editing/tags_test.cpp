// Stamping a tag from the selection and pasting it.
#include "editing/tags.h"

#include <gtest/gtest.h>

#include "tests/unit/editing/store_fixture.h"

namespace morvandell {
namespace {

using editing_test::Numbered;
using editing_test::StoreOf;

TEST(Tags, StampStoresTheSelectionUpTo501Samples) {
  const struct {
    const char* name;
    int32_t start, end;
    int64_t view_start;
    size_t stored;  // 0: nothing stored
  } cases[] = {
      {"100..600, 501 samples", 100, 600, 0, 501},
      {"100..601, 502 samples", 100, 601, 0, 0},
      {"no selection: sample 0", 0, 0, 0, 1},
      {"inverted", 600, 100, 0, 0},
      {"end past the last sample", 900, 1000, 0, 0},
      {"view past the last sample", 100, 200, 1000, 0},
  };
  const SampleStore store = StoreOf(Numbered(1000));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::vector<uint8_t>> tag = Stamp(store, c.start, c.end, c.view_start);
    ASSERT_EQ(tag.has_value(), c.stored != 0);
    if (!tag) continue;
    ASSERT_EQ(tag->size(), c.stored);
    const std::vector<uint8_t> all = Numbered(1000);
    EXPECT_TRUE(std::equal(tag->begin(), tag->end(), all.begin() + c.start));
  }
  EXPECT_FALSE(Stamp(SampleStore{}, 0, 0, 0)) << "empty store";
}

TEST(Tags, PasteWritesBeforeTheLastSampleOnly) {
  const std::vector<uint8_t> tag{201, 202, 203};
  const struct {
    const char* name;
    std::vector<uint8_t> tag;
    int64_t at;
    bool written;
  } cases[] = {
      {"ends just before the last sample", tag, 6, true},
      {"would reach the last sample", tag, 7, false},
      {"past the end", tag, 20, false},
      {"no stored tag", {}, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SampleStore store = StoreOf(Numbered(10));
    EXPECT_EQ(WriteTag(store, c.tag, c.at), c.written);
    std::vector<uint8_t> expected = Numbered(10);
    if (c.written) std::copy(c.tag.begin(), c.tag.end(), expected.begin() + c.at);
    EXPECT_EQ(store.WaveData, expected);
  }
}

}  // namespace
}  // namespace morvandell
