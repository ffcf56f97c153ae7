#include "blocks/tzx_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_writer_fixture.h"

namespace morvandell {
namespace {

// The 10-byte header (version 1.13) and the 27-byte text description every image starts with.
const Bytes kImageStart = {'Z',  'X',  'T', 'a', 'p', 'e', '!', 0x1A, 0x01, 0x0D,  //
                           0x30, 0x19, 'C', 'r', 'e', 'a', 't', 'e',  'd',  ' ',  'w',
                           'i',  't',  'h', ' ', ' ',  //
                           'M',  'o',  'r', 'v', 'a', 'n', 'd', 'e',  'l',  'l',  '.'};

class TzxWriterTest : public ImageWriterTest {};

TEST_F(TzxWriterTest, GoldenImages) {
  const Bytes header = Pattern(19, 0x00);
  const Bytes large = Pattern(40000, 0x55);
  const Bytes code = Pattern(300, 0x11);
  const struct {
    const char* name;
    std::vector<Item> items;
    Bytes blocks;  // what follows the header and the text description
  } cases[] = {
      {"silence of 3000 ms", {{"SIL1", "3000", {}}}, {0x20, 0xB8, 0x0B}},
      {"header of 19 bytes",
       {{"DTA0", "0", header}},
       Concat({{0x10, 0xB8, 0x0B, 0x13, 0x00}, header})},
      {"block of 40000 bytes",
       {{"DTA0", "0", large}},
       Concat({{0x10, 0xB8, 0x0B, 0x40, 0x9C}, large})},
      {"pauses read as the leading number, halves to even",
       {{"SIL1", "0", {}},
        {"SIL2", "40000", {}},
        {"SIL3", "1002", {}},
        {"SIL4", "2.5", {}},
        {"SIL5", "3.5 ms", {}},
        {"SIL6", "-?-", {}},
        {"SIL7", "65535", {}}},
       {0x20, 0x00, 0x00, 0x20, 0x40, 0x9C, 0x20, 0xEA, 0x03, 0x20, 0x02,
        0x00, 0x20, 0x04, 0x00, 0x20, 0x00, 0x00, 0x20, 0xFF, 0xFF}},
      {"list order, a 3000 ms pause on every data block, other keys write nothing",
       {{"DTA5", "0", code}, {"SIL2", "1000", {}}, {"X1", "5", {}}, {"DTA2", "0", header}},
       Concat({{0x10, 0xB8, 0x0B, 0x2C, 0x01},
               code,
               {0x20, 0xE8, 0x03},
               {0x10, 0xB8, 0x0B, 0x13, 0x00},
               header})},
      {"empty list: 37 bytes", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<ImageReport> report = Write(&Make_TZX, c.items);
    ASSERT_TRUE(report.ok()) << report.error().message;
    EXPECT_TRUE(report.value().warnings.empty());
    EXPECT_EQ(Written(), Concat({kImageStart, c.blocks}));  // replaced whole, never appended
  }
}

TEST_F(TzxWriterTest, LeftOutEntriesAndClampedPausesAreNamed) {
  const Bytes first = Pattern(19, 0x01);
  const Result<ImageReport> report = Write(&Make_TZX, {{"DTA0", "0", first},
                                                       {"SIL2", "70000", {}},
                                                       {"DTA1", "0", {0xFF}},  // one byte: no file
                                                       {"SIL4", "-5", {}},
                                                       {"DTA2", "0", Pattern(65536, 0x03)},
                                                       {"SIL6", "1e30", {}}});
  ASSERT_TRUE(report.ok()) << report.error().message;
  EXPECT_EQ(report.value().warnings,
            (std::vector<std::string>{
                "Entry 2 (SIL2): pause of 70000 ms clamped to 65535 ms.",
                "Entry 3 (DTA1): no block file, left out of the image.",
                "Entry 4 (SIL4): pause of -5 ms clamped to 0 ms.",
                "Entry 5 (DTA2): block of 65536 bytes is over 65535, left out of the image.",
                "Entry 6 (SIL6): pause of 1e30 ms clamped to 65535 ms."}));
  EXPECT_EQ(Written(), Concat({kImageStart,
                               {0x10, 0xB8, 0x0B, 0x13, 0x00},
                               first,
                               {0x20, 0xFF, 0xFF, 0x20, 0x00, 0x00, 0x20, 0xFF, 0xFF}}));
}

}  // namespace
}  // namespace morvandell
