/*
 * Checks the block list's keys and edits: silence keys numbered past the largest one, silences
 * made from a sample count or by the user, and insert, remove and lookup by 1-based position,
 * where positions outside the list change nothing or give null.
 */
#include "blocks/block_list.h"

#include <gtest/gtest.h>

#include <string_view>

#include "blocks/block_texts.h"

namespace morvandell {
namespace {

BlockEntry EntryWithKey(const char* key) { return MakeDataEntry(key, FamilyCode::Spectrum); }

// Data entries and, for keys of "SIL" and a number, silences.
BlockList ListWithKeys(std::initializer_list<std::string_view> keys) {
  BlockList list;
  for (std::string_view key : keys) {
    BlockEntry entry = MakeDataEntry(std::string(key), FamilyCode::Spectrum);
    // A data entry turned into a silence keeps the key it was made with, so "SIL12" counts as
    // silence 12.
    if (key.starts_with("SIL")) entry.Kind = EntryKind::Silence;
    list.Append(std::move(entry));
  }
  return list;
}

TEST(BlockList, SilenceIndexFollowsTheLargestSilenceNumber) {
  const struct {
    std::initializer_list<std::string_view> keys;
    const char* expected;
  } cases[] = {
      {{}, "SIL1"},
      {{"DTA0", "DTA1"}, "SIL1"},
      {{"SIL3", "DTA0", "SIL12"}, "SIL13"},
      {{"SIL12", "SIL3"}, "SIL13"},
  };
  // Silence numbers compare as numbers, not as strings or by list order: "SIL12" wins either way
  // round, and a list with no silence gives SIL1.
  for (const auto& c : cases) EXPECT_EQ(Get_Sil_Index(ListWithKeys(c.keys)), c.expected);
}

TEST(BlockList, DecoderSilenceTexts) {
  const struct {
    int64_t samples;
    const char* codes;
    int64_t pause_ms;
  } cases[] = {{22050, "1. s.", 1002}, {6615, ".3 s.", 300}, {264600, "12. s.", 12027}};
  for (const auto& c : cases) {
    // The key's number comes from the second argument, and the pause from the sample count: 22050
    // samples give 1002 ms, which the tag also shows.
    const BlockEntry entry = MakeDecoderSilence(c.samples, 4);
    EXPECT_EQ(TypeText(entry), "Silence:");
    EXPECT_EQ(CodesText(entry), c.codes);
    EXPECT_EQ(entry.PauseMs, c.pause_ms);
    EXPECT_EQ(TagText(entry), std::to_string(c.pause_ms));
    EXPECT_EQ(entry.Key, "SIL4");
    EXPECT_TRUE(entry.IsSilence());
  }
}

TEST(BlockList, InsertRemoveFindAndBlockNumbers) {
  BlockList list = ListWithKeys({"DTA0", "SIL2"});
  // MakeUserSilence reads the list (SIL2 is largest, so SIL3) and lands at position 2, giving
  // DTA0, SIL3, SIL2, DTA12.
  list.Insert(2, MakeUserSilence(list));
  list.Insert(99, EntryWithKey("DTA12"));  // past the end appends
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list.At(2)->Key, "SIL3");
  EXPECT_EQ(list.At(2)->PauseMs, 3000);
  EXPECT_EQ(CodesText(*list.At(2)), "3, s.");
  EXPECT_EQ(list.PositionOf("DTA12"), 4u);
  EXPECT_EQ(BlockNumberOf(list.FindKey("DTA12")->Key), 12);
  EXPECT_EQ(BlockNumberOf("DTA0"), 0);
  list.Remove(1);
  list.Remove(0);
  // Only position 1 removes anything here; 0 and 9 leave the list alone, so three entries remain.
  list.Remove(9);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(list.At(1)->Key, "SIL3");
  EXPECT_EQ(list.FindKey("DTA0"), nullptr);
  EXPECT_EQ(list.At(4), nullptr);
}

}  // namespace
}  // namespace morvandell
