#include <gtest/gtest.h>

#include <vector>

#include "blocks/block_texts.h"
#include "decoder/tape_family.h"
#include "family_test_tape.h"

namespace morvandell {
namespace {

using namespace family_test;

std::vector<uint8_t> BitsOf(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> bits;
  for (uint8_t byte : bytes)
    for (int bit = 7; bit >= 0; --bit) bits.push_back((byte >> bit) & 1);
  return bits;
}

TEST(FamilyCpc, SixOnesFirstAndSixZerosAtBit4128) {
  constexpr size_t kPulses = 4200;
  std::string pulse_bits;
  for (size_t i = 0; i < kPulses; ++i) pulse_bits += i % 3 == 0 ? '0' : '1';
  Tape tape;
  tape.Bits(pulse_bits).Silence();
  const FamilyRun run(tape, FamilyCode::Cpc);

  const BlockEntry& entry = run.Entry("DTA0");
  EXPECT_EQ(NameText(entry), "CPC data file.");
  EXPECT_EQ(TagText(entry), "3");
  // 6 + 4200 + 6 bits, cut to whole bytes.
  EXPECT_EQ(LengthText(entry), "000526 b.");
  const std::vector<uint8_t> bits = BitsOf(run.File("DTA0"));
  ASSERT_EQ(bits.size(), 4208u);
  for (size_t p = 0; p < bits.size(); ++p) {
    uint8_t expected;
    if (p < 6)
      expected = 1;
    else if (p < 4128)
      expected = pulse_bits[p - 6] == '1';
    else if (p < 4134)
      expected = 0;
    else
      expected = pulse_bits[p - 12] == '1';
    ASSERT_EQ(bits[p], expected) << "bit " << p;
  }
  EXPECT_EQ(bits[4134], pulse_bits[4122] == '1');  // the 4123rd bit from the pulses
}

TEST(FamilyCpc, ShortBlockKeepsTheSixStartBits) {
  Tape tape;
  tape.Bits("0000 1111 0101").Silence();
  const FamilyRun run(tape, FamilyCode::Cpc);
  // 111111 0000 1111 0101 -> FC 3D (the last two bits are cut).
  EXPECT_EQ(run.File("DTA0"), (std::vector<uint8_t>{0xFC, 0x3D}));
}

}  // namespace
}  // namespace morvandell
