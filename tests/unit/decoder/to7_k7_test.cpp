#include "decoder/to7_k7.h"

#include <gtest/gtest.h>

#include <vector>

#include "blocks/block_texts.h"

namespace morvandell {
namespace {

TEST(CheckK7Blocks, VerdictOfEveryBlock) {
  const std::vector<uint8_t> good = {0xFF, 0x01, 0x3C, 0x01, 0x02, 0x10, 0x20, 0xD0};
  std::vector<uint8_t> two_good = good;
  two_good.insert(two_good.end(), {0xFF, 0xFF, 0x01, 0x3C, 0xFF, 0x00, 0x00});
  std::vector<uint8_t> second_bad = good;
  second_bad.insert(second_bad.end(), {0xFF, 0x01, 0x3C, 0x01, 0x01, 0x05, 0x00});
  const struct {
    std::vector<uint8_t> k7;
    const char* check;
  } cases[] = {
      {good, "OK"},
      {two_good, "OK"},
      {second_bad, "BAD"},
      {{0x01, 0x3C, 0x01, 0x05, 0x01, 0x02}, "BAD"},  // cut before its checksum
      {{0xFF, 0xFF, 0x01, 0x3D, 0x00}, ""},           // no block at all
  };
  for (const auto& c : cases) EXPECT_STREQ(CheckText(CheckK7Blocks(c.k7)), c.check);
}

// A square wave at 22050 samples/s: each bit five periods of 4500 Hz (0) or seven of 6300 Hz
// (1), bytes framed by a start bit and two stop bits, least significant bit first.
std::vector<uint8_t> Render(const std::vector<uint8_t>& bytes, double level) {
  constexpr double kRate = 22050;
  std::vector<uint8_t> samples;
  double time = 0;
  const auto period = [&](double hz) {
    const double end = time + kRate / hz;
    while (static_cast<double>(samples.size()) < end)
      samples.push_back(static_cast<uint8_t>(
          128 + (static_cast<double>(samples.size()) < time + kRate / hz / 2 ? -level : level)));
    time = end;
  };
  const auto bit = [&](int b) {
    for (int i = 0; i < (b ? 7 : 5); ++i) period(b ? 6300 : 4500);
  };
  for (int i = 0; i < 30; ++i) bit(1);
  for (const uint8_t byte : bytes) {
    bit(0);
    for (int b = 0; b < 8; ++b) bit((byte >> b) & 1);
    bit(1);
    bit(1);
  }
  return samples;
}

TEST(ReadTo7Bytes, ReadsFramedBytesAtFullAndLowLevel) {
  const std::vector<uint8_t> bytes = {0xFF, 0x01, 0x3C, 0x00, 0x55, 0xAA, 0x80, 0x7F};
  for (const double level : {120.0, 20.0})
    EXPECT_EQ(ReadTo7Bytes(Render(bytes, level), 22050), bytes) << level;
}

}  // namespace
}  // namespace morvandell
