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

// The bits as they stand after the inversion: position 0 as is, the others inverted.
std::string Inverted(std::string bits) {
  for (size_t i = 1; i < bits.size(); ++i) bits[i] = bits[i] == '1' ? '0' : '1';
  return bits;
}

// A character as 11 bits: 0 start bit, 8 data bits, two 1 stop bits.
std::string Character(uint8_t byte) { return "0" + Tape::BitText({byte}) + "11"; }

const std::string kLead = "0" + std::string(24, '0') + std::string(15, '1');  // bits 0..39

TEST(FamilyBasiCode, RegroupsCharactersAfterTheLeader) {
  const struct {
    std::string after_inversion;
    std::string prepared;
  } cases[] = {
      // A 0 at position 40: characters start at 41, 52.
      {kLead + Character(0x41) + Character(0x42), Tape::BitText({0x41, 0x42}) + "0"},
      // A 0 among the first 25 bits does not count; the first one from 25 on does.
      {std::string(10, '1') + "0" + std::string(19, '1') + Character(0xC3),
       Tape::BitText({0xC3}) + "0"},
      // The last character runs past the end: its missing bits read as 0.
      {kLead + Character(0x41) + "01011", Tape::BitText({0x41, 0xB0}) + "0"},
      // No 0 from position 25 on, or the 0 at the last position: the stream stays inverted.
      {std::string(40, '1'), std::string(40, '1')},
      {std::string(39, '1') + "0", std::string(39, '1') + "0"},
      {"0101", "0101"},
  };
  const TapeFamily* basicode = FindFamily(FamilyCode::BasiCode);
  ASSERT_NE(basicode, nullptr);
  for (const auto& c : cases) {
    BitStream stream = Stream(Inverted(c.after_inversion));
    int offset = 0;
    basicode->PrepareStream(stream, offset);
    EXPECT_EQ(stream, Stream(c.prepared)) << c.after_inversion;
  }
}

TEST(FamilyBasiCode, DecodesOneByteACharacter) {
  Tape tape;
  tape.Bits(Inverted(kLead + Character('H') + Character('i') + Character(0x0D))).Silence();
  const FamilyRun run(tape, FamilyCode::BasiCode);
  const BlockEntry& entry = run.Entry("DTA0");
  EXPECT_EQ(NameText(entry), "BasiCode binary file.");
  EXPECT_EQ(LengthText(entry), "000003 b.");
  EXPECT_EQ(TagText(entry), "7");
  EXPECT_EQ(run.File("DTA0"), (std::vector<uint8_t>{'H', 'i', 0x0D}));
}

}  // namespace
}  // namespace morvandell
