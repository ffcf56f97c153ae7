#include "blocks/tap_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_writer_fixture.h"

namespace morvandell {
namespace {

class TapWriterTest : public ImageWriterTest {};

TEST_F(TapWriterTest, GoldenImages) {
  const Bytes header = Pattern(19, 0x00);
  const Bytes large = Pattern(40000, 0x55);
  const Bytes code = Pattern(300, 0x11);
  const struct {
    const char* name;
    std::vector<Item> items;
    Bytes expected;
  } cases[] = {
      {"header of 19 bytes", {{"DTA0", "0", header}}, Concat({{0x13, 0x00}, header})},
      {"block of 40000 bytes", {{"DTA0", "0", large}}, Concat({{0x40, 0x9C}, large})},
      {"list order, not block numbers; silences left out",
       {{"DTA5", "0", code}, {"SIL2", "3000", {}}, {"DTA2", "0", header}},
       Concat({{0x2C, 0x01}, code, {0x13, 0x00}, header})},
      {"empty list", {}, {}},
      {"only silences", {{"SIL1", "1002", {}}, {"SIL2", "3000", {}}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<ImageReport> report = Write(&Make_TAP, c.items);
    ASSERT_TRUE(report.ok()) << report.error().message;
    EXPECT_TRUE(report.value().warnings.empty());
    EXPECT_EQ(Written(), c.expected);  // each case replaces the previous image whole
  }
}

TEST_F(TapWriterTest, EntriesWithoutAUsableBlockAreLeftOutAndNamed) {
  const Bytes first = Pattern(19, 0x01);
  const Bytes largest = Pattern(65535, 0x02);
  const Result<ImageReport> report = Write(&Make_TAP, {{"DTA0", "0", first},
                                                       {"DTA1", "0", {0xFF}},  // one byte: no file
                                                       {"DTA2", "0", Pattern(65536, 0x03)},
                                                       {"DTA3", "1", {}},  // never decoded
                                                       {"DTA4", "0", largest}});
  ASSERT_TRUE(report.ok()) << report.error().message;
  EXPECT_EQ(report.value().warnings,
            (std::vector<std::string>{
                "Entry 2 (DTA1): no block file, left out of the image.",
                "Entry 3 (DTA2): block of 65536 bytes is over 65535, left out of the image.",
                "Entry 4 (DTA3): no block file, left out of the image."}));
  EXPECT_EQ(Written(), Concat({{0x13, 0x00}, first, {0xFF, 0xFF}, largest}));
}

}  // namespace
}  // namespace morvandell
