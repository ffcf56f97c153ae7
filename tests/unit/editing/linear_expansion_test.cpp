/*
 * Tests ExpandLinear. It moves each sample in an inclusive stretch away from 128 by 1 + 2 x coeff,
 * floors the result and holds it within 0..255.
 */
#include "editing/linear_expansion.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvandell {
namespace {

TEST(LinearExpansion, MovesSamplesAwayFromSilenceAndHoldsThemInRange) {
  const struct {
    double coeff;
    std::vector<uint8_t> before;
    std::vector<uint8_t> after;
  } cases[] = {
      {1, {140, 120, 200, 30, 128}, {164, 104, 255, 0, 128}},
      {-0.5, {140, 120, 200, 30, 0}, {128, 128, 128, 128, 128}},
      {72.0 / 47 - 1, {150, 140, 100}, {173, 152, 70}},  // markers 175 and 200; floor, not rounding
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> wave = c.before;
    // With coeff 1, 140 becomes 128 + 3 x 12 = 164 and 200 overflows to 255. With -0.5 the factor
    // is 0, so every sample becomes 128.
    ExpandLinear(wave, 0, static_cast<int64_t>(wave.size()) - 1, c.coeff);
    EXPECT_EQ(wave, c.after) << c.coeff;
  }
}

TEST(LinearExpansion, TouchesOnlyTheStretchBothEndsIncluded) {
  std::vector<uint8_t> wave{140, 140, 140, 140, 140};
  ExpandLinear(wave, 1, 3, 1);
  EXPECT_EQ(wave, (std::vector<uint8_t>{140, 164, 164, 164, 140}));
  // Only indexes 3 and 4 exist in this stretch. 164 becomes 128 + 3 x 36 = 236.
  ExpandLinear(wave, 3, 99, 1);  // a stretch past the end stops at the last sample
  EXPECT_EQ(wave, (std::vector<uint8_t>{140, 164, 164, 236, 164}));
}

}  // namespace
}  // namespace morvandell
