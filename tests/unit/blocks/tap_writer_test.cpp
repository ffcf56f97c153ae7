/*
 * Checks the TAP writer: each usable data block goes out in list order behind its length as two
 * little-endian bytes, and silences are left out. Entries without a usable block are skipped with
 * a warning that names their 1-based position and key. A block the list shows as decoded but whose
 * file is missing makes both the TAP and TZX writers fail.
 */
#include "blocks/tap_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/tzx_writer.h"
#include "tests/support/block_map.h"

namespace morvandell {
namespace {

using namespace block_test;

TEST(TapWriter, GoldenImages) {
  const Bytes header = Pattern(19, 0x00);
  const Bytes large = Pattern(40000, 0x55);
  const Bytes code = Pattern(300, 0x11);
  const struct {
    const char* name;
    std::vector<Item> items;
    Bytes expected;
  } cases[] = {
      {"header of 19 bytes", {Data("DTA0", header)}, Concat({{0x13, 0x00}, header})},
      {"block of 40000 bytes", {Data("DTA0", large)}, Concat({{0x40, 0x9C}, large})},
      {"list order, not block numbers; silences left out",
       {Data("DTA5", code), Silence("SIL2", 3000), Data("DTA2", header)},
       Concat({{0x2C, 0x01}, code, {0x13, 0x00}, header})},
      {"empty list", {}, {}},
      {"only silences", {Silence("SIL1", 1002), Silence("SIL2", 3000)}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Tape tape = TapeOf(c.items);
    const Result<TapeImage> image = Make_TAP(tape.list, tape.blocks);
    ASSERT_TRUE(image.ok()) << image.error().message;
    EXPECT_TRUE(image.value().warnings.empty());
    // 19 bytes give 13 00, 40000 (0x9C40) gives 40 9C and 300 (0x12C) gives 2C 01; an empty list
    // or one with only silences gives no bytes at all.
    EXPECT_EQ(image.value().bytes, c.expected);
  }
}

TEST(TapWriter, EntriesWithoutAUsableBlockAreLeftOutAndNamed) {
  const Bytes first = Pattern(19, 0x01);
  const Bytes largest = Pattern(65535, 0x02);
  const Tape tape =
      TapeOf({Data("DTA0", first), Data("DTA1", std::nullopt),  // never decoded, or a single byte
              Data("DTA2", Pattern(65536, 0x03)), Data("DTA3", Bytes{}), Data("DTA4", largest)});
  const Result<TapeImage> image = Make_TAP(tape.list, tape.blocks);
  ASSERT_TRUE(image.ok()) << image.error().message;
  EXPECT_EQ(image.value().warnings,
            (Warnings{"Entry 2 (DTA1): no block file, left out of the image.",
                      "Entry 3 (DTA2): block of 65536 bytes is over 65535, left out of the image.",
                      "Entry 4 (DTA3): empty block file, left out of the image."}));
  // 65535 is the largest length two bytes hold (FF FF); 65536 is one over, so DTA2 is dropped and
  // DTA4 kept.
  EXPECT_EQ(image.value().bytes, Concat({{0x13, 0x00}, first, {0xFF, 0xFF}, largest}));
}

// A block whose file could not be written still shows its byte count in the list: both writers
// must refuse to make an image without it rather than leave it out.
TEST(TapeImage, ADecodedBlockWithoutItsFileIsAnError) {
  Tape tape = TapeOf({Data("DTA0", Pattern(19, 0x01)), Data("DTA1", std::nullopt)});
  // Position 2 is DTA1, which has no block file; a byte count makes it look decoded, which turns
  // the skip seen above into an error.
  tape.list.At(2)->ByteCount = 40002;
  for (const Result<TapeImage>& image :
       {Make_TAP(tape.list, tape.blocks), Make_TZX(tape.list, tape.blocks)}) {
    ASSERT_FALSE(image.ok());
    EXPECT_EQ(image.error().message,
              "Entry 2 (DTA1): the file of this decoded block of 40002 bytes is missing");
  }
}

}  // namespace
}  // namespace morvandell
