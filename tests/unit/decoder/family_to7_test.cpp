#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/block_texts.h"
#include "decoder/tape_families.h"
#include "family_test_tape.h"
#include "tests/support/bit_stream.h"

namespace morvandell {
namespace {

using namespace family_test;
using testing::Stream;

TEST(FamilyTo7, LeaderRemovalKeepsTheLastPairsOneBit) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"01010110110", "110110"},  // three pairs: the first five bits go
      {"10010101", "10010101"},   // no leading pair: whole
      {"011101", "11101"},        // one pair: only its 0 bit goes
      {"0101011", "11"},
      {"01010", "10"},  // the lone 0 at the end is no pair
      {"010101", ""},   // a leader to the very end leaves nothing
      {"0", "0"},
  };
  const TapeFamily* to7 = FindFamily(FamilyCode::To7);
  ASSERT_NE(to7, nullptr);
  for (const auto& c : cases) {
    BitStream stream = Stream(c.before);
    int offset = 3;
    to7->PrepareStream(stream, offset);
    EXPECT_EQ(stream, Stream(c.after)) << c.before;
    EXPECT_EQ(offset, 3);
  }
}

TEST(FamilyTo7, DecodesEverySecondPulseAndInvertsTheBytes) {
  Tape tape;
  tape.Bits("0101010101", 2).Silence();  // a leader and nothing else
  tape.Bits(
          "010101"
          "1101001011100001"
          "11111111",
          2)
      .Silence();
  const FamilyRun run(tape, FamilyCode::To7);

  const BlockEntry& leader_only = run.Entry("DTA0");
  EXPECT_EQ(TypeText(leader_only), "Datas:");
  EXPECT_EQ(NameText(leader_only), "---");
  EXPECT_EQ(LengthText(leader_only), "");
  EXPECT_EQ(TagText(leader_only), "2");
  EXPECT_TRUE(run.File("DTA0").empty());

  // The leader's last 1 bit starts the bytes: 11101001 01110000 11111111 (1) -> E9 70 FF.
  const BlockEntry& data = run.Entry("DTA1");
  EXPECT_EQ(TypeText(data), "Datas");
  EXPECT_EQ(NameText(data), "To7/70 data file.");
  EXPECT_EQ(LengthText(data), "000003 b.");
  EXPECT_EQ(TagText(data), "2");
  EXPECT_EQ(run.File("DTA1"), (std::vector<uint8_t>{0x16, 0x8F, 0x00}));
}

}  // namespace
}  // namespace morvandell
