#include "decoder/block_shape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

namespace morvandell {
namespace {

struct Timing {
  int32_t pilot, sync, zero, one;
};
constexpr Timing kRom{2168, 667, 855, 1710};
constexpr Timing kTurbo{2168, 667, 598, 1197};

// One pulse value per bit, as Surfaces gives them (the values scale with the widths).
std::vector<int32_t> Block(const Timing& t, const std::vector<uint8_t>& bytes) {
  std::vector<int32_t> pulses(400, t.pilot);
  pulses.push_back(t.sync);
  for (uint8_t byte : bytes)
    for (int bit = 7; bit >= 0; --bit) pulses.push_back((byte >> bit) & 1 ? t.one : t.zero);
  return pulses;
}

std::vector<uint8_t> Mixed() {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 300; ++i) bytes.push_back(static_cast<uint8_t>(i * 37 + 11));
  return bytes;
}

// A blank screen: the flag's and the checksum's 1 bits among thousands of 0 bits.
std::vector<uint8_t> BlankScreen() {
  std::vector<uint8_t> bytes(6914, 0);
  bytes.front() = bytes.back() = 0xFF;
  return bytes;
}

// The tally the bit-reading loop keeps over the data pulses, judged.
bool Misses(const BlockShape& shape, std::span<const int32_t> pulses, int32_t one_from,
            int32_t ignore) {
  DecisionTally tally;
  for (size_t i = shape.DataFirst; i < pulses.size(); ++i)
    tally.Add(shape, pulses[i], one_from, ignore);
  return DecisionMissesData(shape, tally);
}

TEST(BlockShape, OwnDecisionLiesBetweenTheWidthsAndOthersAreJudged) {
  struct Case {
    const char* what;
    Timing timing;
    std::vector<uint8_t> bytes;
    bool zeros_seen, ones_seen;
  };
  const Case cases[] = {
      {"ROM speed", kRom, Mixed(), true, true},
      {"turbo", kTurbo, Mixed(), true, true},
      {"blank screen", kTurbo, BlankScreen(), true, true},
      {"run of zeros, ROM", kRom, std::vector<uint8_t>(200, 0), true, false},
      {"run of zeros, turbo", kTurbo, std::vector<uint8_t>(200, 0), true, false},
      {"run of 0xFF, turbo", kTurbo, std::vector<uint8_t>(200, 0xFF), false, true},
  };
  std::vector<int32_t> scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<int32_t> pulses = Block(c.timing, c.bytes);
    const BlockShape shape = ShapeOfBlock(pulses, scratch);
    ASSERT_TRUE(shape.Found);
    EXPECT_EQ(shape.DataFirst, 401u);
    EXPECT_FALSE(shape.PilotBroken);  // no run of the data's pulses reads as the pilot's return
    EXPECT_EQ(shape.Zero > 0, c.zeros_seen);
    EXPECT_EQ(shape.One > 0, c.ones_seen);
    EXPECT_GT(shape.Decision, c.timing.zero);
    EXPECT_LT(shape.Decision, c.timing.one);
    EXPECT_LT(shape.Ignore, c.timing.zero);
    // A decision between the widths reads the data: the block's own, or one a user set near it.
    for (int32_t one_from : {shape.Decision, (c.timing.zero + c.timing.one) / 2})
      EXPECT_FALSE(Misses(shape, pulses, one_from, 0)) << one_from;
    // Above both widths (every bit a 0), under both (every bit a 1), or an ignore level that
    // drops the 0 bits: the data is missed whatever a checksum says.
    if (c.ones_seen) {
      EXPECT_TRUE(Misses(shape, pulses, c.timing.one + 200, 0));
    }
    if (c.zeros_seen) {
      EXPECT_TRUE(Misses(shape, pulses, c.timing.zero - 200, 0));
      EXPECT_TRUE(Misses(shape, pulses, shape.Decision, c.timing.zero));
    }
  }
}

// A dropout cuts the pilot pulses on each side of it short, like a sync pulse; the pilot after
// it, long or only a few dozen pulses before the sync, shows them to be none.
TEST(BlockShape, APilotBrokenByADropoutKeepsItsSync) {
  std::vector<int32_t> scratch;
  for (const Timing& timing : {kRom, kTurbo})
    for (const size_t at : {100, 340, 370}) {  // the sync is pulse 400
      SCOPED_TRACE(at);
      std::vector<int32_t> pulses = Block(timing, Mixed());
      pulses[at] = timing.pilot * 35 / 100;
      pulses[at + 1] = timing.pilot * 20 / 100;
      const BlockShape shape = ShapeOfBlock(pulses, scratch);
      ASSERT_TRUE(shape.Found);
      EXPECT_TRUE(shape.PilotBroken);
      EXPECT_EQ(shape.DataFirst, 401u);
    }
}

TEST(BlockShape, NoSteadyPilotNoShape) {
  std::vector<int32_t> scratch;
  std::vector<int32_t> pulses = Block(kRom, Mixed());
  EXPECT_FALSE(
      ShapeOfBlock(std::vector<int32_t>(pulses.begin(), pulses.begin() + 60), scratch).Found);
  // A recording that starts inside the data: no pilot before it.
  const std::vector<int32_t> cut(pulses.begin() + 401, pulses.end());
  const BlockShape shape = ShapeOfBlock(cut, scratch);
  EXPECT_FALSE(shape.Found);
  EXPECT_FALSE(Misses(shape, cut, 1, 0));
}

}  // namespace
}  // namespace morvandell
