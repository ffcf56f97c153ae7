#include "decoder/convert_zx812.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/block_texts.h"
#include "zx81_test_signal.h"

namespace morvandell {
namespace {

using namespace zx81_test;

// Eight 0 bits by pause length: a first byte of 0, so no name is split off.
Signal& NoNameByte(Signal& signal) {
  for (int bit = 0; bit < 8; ++bit) signal.Pulse().Gap(20);
  return signal;
}

TEST(ConvertZX812, PauseLengthsGiveBits) {
  // Gaps below the threshold, counted from three samples after each pulse; a pulse follows
  // every gap, and a last pulse ends the recording with a closing 0.
  const struct {
    std::vector<int> gaps;
    const char* bits;
  } cases[] = {
      {{8, 30}, "0"},  // 8 samples: the next pulse belongs to the same bit
      {{9}, "0"},
      {{58}, "0"},
      {{59}, "1"},
      {{8, 8, 8, 200}, "1"},
      {{59, 9, 30, 3, 3, 90}, "1001"},
  };
  for (const auto& c : cases) {
    Signal signal;
    NoNameByte(signal);
    for (int gap : c.gaps) signal.Pulse().Gap(gap);
    signal.Pulse().Gap(30);
    const Decoded decoded = Decode(&ConvertZX812, signal.Store());
    ASSERT_TRUE(decoded.file) << c.bits;
    EXPECT_EQ(*decoded.file, ProgramArray(std::string("00000000") + c.bits + "0")) << c.bits;
  }
}

TEST(ConvertZX812, EndOfTheSelection) {
  // What follows the last pulse before the selection ends.
  const struct {
    int examined_below;
    const char* bits;
  } cases[] = {
      {9, "0"},   // no bit for the gap, then a closing 0
      {60, "1"},  // the gap ends a 1 at the limit
      {1, "0"},   // inside the space between two pulses
      {-2, "0"},  // a pulse that runs to the end
  };
  for (const auto& c : cases) {
    Signal signal;
    NoNameByte(signal).Pulse().Gap(59).Pulse();
    if (c.examined_below > 0) signal.Gap(c.examined_below);
    SampleStore store = signal.Store();
    const Decoded decoded = Decode(&ConvertZX812, store);
    ASSERT_TRUE(decoded.file) << c.examined_below;
    EXPECT_EQ(*decoded.file, ProgramArray(std::string("000000001") + c.bits)) << c.examined_below;
  }
}

TEST(ConvertZX812, SelectionWithoutAPulse) {
  Signal signal;
  signal.Below(500);
  const Decoded decoded = Decode(&ConvertZX812, signal.Store());
  ASSERT_EQ(decoded.list.size(), 1u);
  const BlockEntry& entry = *decoded.list.At(1);
  EXPECT_EQ(TypeText(entry), "ZX81 DATAs:");
  EXPECT_EQ(entry.Key, "DTA1");
  EXPECT_EQ(TagText(entry), "5");
  EXPECT_EQ(LengthText(entry), "1b");
  EXPECT_EQ(NameText(entry), "");
  EXPECT_EQ(decoded.file, (std::vector<uint8_t>{0, 0}));
}

TEST(ConvertZX812, NameAndSelectionRulesAreThoseOfTheStandardDecoder) {
  Signal signal;
  for (int bit : {0, 0, 1, 0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0})
    signal.Pulse().Gap(bit ? 70 : 20);  // 26 A7 10
  const SampleStore store = signal.Store();
  const Decoded decoded = Decode(&ConvertZX812, store, 140);
  EXPECT_EQ(NameText(*decoded.list.At(1)), "AB.p");
  // 24 bits, the last ended at the limit: three bytes and a fourth of 0; the name takes two.
  EXPECT_EQ(LengthText(*decoded.list.At(1)), "3b");
  EXPECT_EQ(decoded.file, (std::vector<uint8_t>{0x10, 0x00}));

  EXPECT_TRUE(Decode(&ConvertZX812, store, kThreshold, SampleSelection{40, 39}).list.empty());
}

}  // namespace
}  // namespace morvandell
