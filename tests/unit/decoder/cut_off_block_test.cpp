/*
 * Tests when a tape's last data block counts as cut off by the recording's end, and that
 * CountMendableChecks leaves exactly that one bad block out of its count. Each case builds a tape
 * of silences and data blocks with TapeOf. It then sets each entry's Check and ByteCount by hand
 * and compares both verdicts.
 */
#include "decoder/cut_off_block.h"

#include <gtest/gtest.h>

#include "tests/support/block_map.h"

namespace morvandell {
namespace {

using namespace block_test;

// A good header announcing 6912 data bytes, as its block file holds it from the flag byte.
Bytes HeaderAnnouncing6912() {
  Bytes header(19, 0x20);
  header[0] = 0x00;
  header[1] = 0x03;
  // The length is stored low byte first at offsets 12 and 13, so 6912 gives 0 and 27.
  header[12] = 6912 % 256;
  header[13] = 6912 / 256;
  return header;
}

TEST(CutOffBlock, OnlyAShortFailedLastBlockAfterAGoodHeaderIsCutOff) {
  struct Case {
    const char* what;
    BlockCheck header_check;
    int64_t data_bytes;  // the last block's length
    BlockCheck data_check;
    bool silence_after;
    bool cut_off;
  };
  // 6914 is the 6912 announced bytes plus two, a complete block, so only the 1134-byte cases are
  // short.
  const Case cases[] = {
      {"recording ends inside the block", BlockCheck::Ok, 1134, BlockCheck::Bad, false, true},
      {"whole block with a wrong checksum", BlockCheck::Ok, 6914, BlockCheck::Bad, false, false},
      {"a silence closed it", BlockCheck::Ok, 1134, BlockCheck::Bad, true, false},
      {"the header itself failed", BlockCheck::Bad, 1134, BlockCheck::Bad, false, false},
      {"a short block that holds", BlockCheck::Ok, 1134, BlockCheck::Ok, false, false},
  };
  for (const Case& c : cases) {
    std::vector<Item> items = {Silence("SIL1", 1000), Data("DTA0", HeaderAnnouncing6912()),
                               Silence("SIL3", 1000), Data("DTA1", Pattern(c.data_bytes, 1))};
    // A silence after the last block shows the recording did not end inside it, which rules out a
    // cut-off.
    if (c.silence_after) items.push_back(Silence("SIL5", 1000));
    Tape tape = TapeOf(items);
    tape.list.FindKey("DTA0")->Check = c.header_check;
    tape.list.FindKey("DTA0")->ByteCount = 19;
    tape.list.FindKey("DTA1")->Check = c.data_check;
    tape.list.FindKey("DTA1")->ByteCount = c.data_bytes;

    EXPECT_EQ(EndsInCutOffBlock(tape.list, tape.blocks), c.cut_off) << c.what;
    const CheckCount all = CountChecks(tape.list);
    const CheckCount mendable = CountMendableChecks(tape.list, tape.blocks);
    EXPECT_EQ(mendable.ok, all.ok) << c.what;
    // Only the bad count drops, and only by the one cut-off block; ok blocks are never touched.
    EXPECT_EQ(mendable.bad, all.bad - (c.cut_off ? 1 : 0)) << c.what;
  }
}

// With no header before it, only a block of nothing but pilot tone (the flag never came) that
// the recording's end cut off counts.
TEST(CutOffBlock, WithoutAHeaderOnlyAPilotToneRunningIntoTheEndIsCutOff) {
  struct Case {
    const char* what;
    Bytes bytes;
    bool silence_after;
    bool cut_off;
  };
  // The 80 bytes of 0xFF stand for pilot tone with no flag, while Pattern gives bytes that read as
  // data.
  const Case cases[] = {
      {"pilot tone up to the end", Bytes(80, 0xFF), false, true},
      {"pilot tone closed by a silence", Bytes(80, 0xFF), true, false},
      {"failed data up to the end", Pattern(300, 1), false, false},
  };
  for (const Case& c : cases) {
    std::vector<Item> items = {Silence("SIL1", 1000), Data("DTA0", c.bytes)};
    if (c.silence_after) items.push_back(Silence("SIL3", 1000));
    Tape tape = TapeOf(items);
    tape.list.FindKey("DTA0")->Check = BlockCheck::Bad;
    tape.list.FindKey("DTA0")->ByteCount = static_cast<int64_t>(c.bytes.size());
    EXPECT_EQ(EndsInCutOffBlock(tape.list, tape.blocks), c.cut_off) << c.what;
  }
  // An empty list and map have no last block, so the answer is false.
  EXPECT_FALSE(EndsInCutOffBlock(BlockList{}, BlockMap{}));
}

}  // namespace
}  // namespace morvandell
