/*
 * Checks how a block list is laid over a recording's samples as spans in sample order, each with a
 * verdict kind, its entry's 1-based position and a label, and how an entry's check fields decide
 * its verdict.
 */
#include "blocks/block_spans.h"

#include <gtest/gtest.h>

namespace morvandell {
namespace {

BlockEntry Data(const char* key, int64_t first, int64_t last, BlockCheck check,
                const char* repairedWith = "") {
  BlockEntry entry = MakeDataEntry(key, FamilyCode::Raw);
  entry.FirstSample = first;
  entry.LastSample = last;
  entry.Check = check;
  entry.RepairedWith = repairedWith;
  return entry;
}

// A list with a silence first, two blocks with nothing listed between them, a silence, a
// repaired block and sound left after it: every sample lies in exactly one span.
TEST(BlockSpans, CoverTheRecordingInListOrder) {
  BlockList list;
  // A decoder silence has no sample range of its own: it covers its sample count from where the
  // previous span ends, here 0-99 and later 300-399.
  list.Append(MakeDecoderSilence(100, 1));
  BlockEntry named = Data("DTA1", 100, 199, BlockCheck::Ok);
  named.Name = "loader";
  list.Append(named);
  list.Append(Data("DTA2", 250, 299, BlockCheck::Bad));
  list.Append(MakeDecoderSilence(100, 4));
  list.Append(Data("DTA3", 400, 499, BlockCheck::Ok, "trigger 1620, ignore 238"));
  list.Append(Data("DTA4", -1, -1, BlockCheck::Ok));  // not from this recording

  const struct {
    int64_t first, last;
    SpanKind kind;
    size_t position;
    const char* label;
  } expected[] = {
      {0, 99, SpanKind::Silence, 1, ""},    {100, 199, SpanKind::Ok, 2, "DTA1 loader"},
      {200, 249, SpanKind::Kept, 0, ""},    {250, 299, SpanKind::Bad, 3, "DTA2"},
      {300, 399, SpanKind::Silence, 4, ""}, {400, 499, SpanKind::Repaired, 5, "DTA3"},
      {500, 599, SpanKind::Kept, 0, ""},
  };
  // 600 is the recording's length in samples; the gap between listed blocks (200-249) and the tail
  // after the last one (500-599) become Kept spans with position 0, and DTA4, with no samples,
  // gives no span.
  const auto spans = BlockSpans(list, 600);
  ASSERT_EQ(spans.size(), std::size(expected));
  for (size_t i = 0; i < spans.size(); ++i) {
    EXPECT_EQ(spans[i].First, expected[i].first) << i;
    EXPECT_EQ(spans[i].Last, expected[i].last) << i;
    EXPECT_EQ(spans[i].Kind, expected[i].kind) << i;
    EXPECT_EQ(spans[i].Position, expected[i].position) << i;
    EXPECT_EQ(spans[i].Label, expected[i].label) << i;
  }
}

TEST(BlockSpans, SuspectBlockIsBadAndNoCheckHasNoVerdict) {
  BlockEntry suspect = Data("DTA1", 0, 9, BlockCheck::Ok);
  suspect.Suspect = true;
  EXPECT_EQ(VerdictOf(suspect), SpanKind::Bad);
  EXPECT_EQ(VerdictOf(Data("DTA2", 0, 9, BlockCheck::None)), SpanKind::NoVerdict);
  EXPECT_TRUE(BlockSpans(BlockList{}, 0).empty());
}

}  // namespace
}  // namespace morvandell
