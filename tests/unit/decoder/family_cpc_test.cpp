/*
 * Checks the CPC family: the segment CRC against the standard check string, and that a record
 * built byte for byte (sync byte, CRC-closed segments, four-byte trailer) comes back whole from
 * tapes with pilots of several lengths, rated OK or BAD by its segment checks. It also checks that
 * a short block comes out with six leading 1 bits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/block_texts.h"
#include "decoder/cpc_record.h"
#include "decoder/tape_family.h"
#include "family_test_tape.h"

namespace morvandell {
namespace {

using namespace family_test;

// A record as the firmware writes it: sync byte, segments with their CRCs, trailer.
std::vector<uint8_t> Record(uint8_t sync, size_t segments, uint8_t seed) {
  std::vector<uint8_t> record{sync};
  for (size_t s = 0; s < segments; ++s) {
    std::vector<uint8_t> segment(kCpcSegmentBytes);
    for (size_t i = 0; i < segment.size(); ++i)
      segment[i] = static_cast<uint8_t>(i * seed + s * 13 + i / 7);
    const uint16_t crc = CpcSegmentCrc(segment);
    record.insert(record.end(), segment.begin(), segment.end());
    // Each segment's CRC follows it, high byte first.
    record.push_back(static_cast<uint8_t>(crc >> 8));
    record.push_back(static_cast<uint8_t>(crc & 0xFF));
  }
  record.insert(record.end(), 4, 0xFF);
  return record;
}

TEST(CpcSegmentCrc, IsTheInvertedCcittCrc) {
  const std::string text = "123456789";
  // The CCITT CRC with initial value 0xFFFF of this string is 0x29B1, and its complement 0xD64E is
  // what the function must return.
  EXPECT_EQ(CpcSegmentCrc(std::vector<uint8_t>(text.begin(), text.end())), 0xD64E);
}

TEST(FamilyCpc, FindsTheRecordAfterAnyPilotAndChecksItsSegments) {
  struct Case {
    size_t pilot;
    int byte_start;
    size_t segments;
    bool spoiled;
    const char* check;
  };
  for (const Case& c : {Case{2048, 0, 8, false, "OK"}, Case{300, 5, 1, false, "OK"},
                        Case{1000, 3, 3, true, "BAD"}}) {
    std::vector<uint8_t> record = Record(0x16, c.segments, 7);
    if (c.spoiled) record[2 * 258 + 9] ^= 0x10;  // a byte of the third segment
    Tape tape;
    tape.Bits(std::string(c.pilot, '1') + "0").Bytes(record).Silence();
    // byte_start goes to DecoderSettings::ByteStart. For each of 0, 5 and 3 the file must still
    // equal the record.
    const FamilyRun run(tape, FamilyCode::Cpc, false, c.byte_start);
    EXPECT_EQ(run.File("DTA0"), record) << c.pilot;
    EXPECT_STREQ(CheckText(run.Entry("DTA0").Check), c.check) << c.pilot;
  }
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
