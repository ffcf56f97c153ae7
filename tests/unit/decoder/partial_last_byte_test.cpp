#include "decoder/partial_last_byte.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace morvandell {
namespace {

using Bytes = std::vector<uint8_t>;

// Flag, data and a checksum byte that makes the exclusive-or of them all `rest`: 0 when the
// whole bytes hold, else the byte the stray bits must make up.
Bytes Block(uint8_t rest) {
  return {0xFF, 0x12, 0x34, static_cast<uint8_t>(0xFF ^ 0x12 ^ 0x34 ^ rest)};
}

TEST(PartialLastByte, KeptOnlyWhereTheChecksumNeedsItAndItHoldsA1) {
  const struct {
    const char* what;
    Bytes bytes;
    Bytes stray;
    int bits;  // 0: nothing kept
    uint8_t byte;
  } cases[] = {
      {"3 bits the checksum needs", Block(0xA0), {1, 0, 1}, 3, 0xA0},
      {"1 bit", Block(0x80), {1}, 1, 0x80},
      {"7 bits", Block(0xFE), {1, 1, 1, 1, 1, 1, 1}, 7, 0xFE},
      {"its trailing 0 bits played too", Block(0x40), {0, 1, 0, 0}, 4, 0x40},
      {"the whole bytes hold: a trailing edge", Block(0x00), {1, 0, 1}, 0, 0},
      {"the whole bytes hold, one stray 1", Block(0x00), {1}, 0, 0},
      {"bits that do not mend the checksum", Block(0xA0), {1, 1, 1}, 0, 0},
      {"the checksum needs low bits no partial byte has", Block(0xA1), {1, 0, 1}, 0, 0},
      {"only 0 bits: they cannot mend it", Block(0x20), {0, 0, 0}, 0, 0},
      {"only 0 bits after a block that holds", Block(0x00), {0, 0, 0, 0, 0}, 0, 0},
      {"no stray bits", Block(0xA0), {}, 0, 0},
      {"a lone byte has no checksum", {0xA0}, {1, 0, 1}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<PartialLastByte> last = ReadPartialLastByte(c.bytes, c.stray);
    ASSERT_EQ(last.has_value(), c.bits > 0);
    if (!last) continue;
    EXPECT_EQ(last->Bits, c.bits);
    EXPECT_EQ(last->Byte, c.byte);
  }
}

}  // namespace
}  // namespace morvandell
