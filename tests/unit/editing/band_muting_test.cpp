#include "editing/band_muting.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvandell {
namespace {

TEST(BandMuting, SilencesTheBandAfterTheSelectionStart) {
  const struct {
    int lower;
    int upper;
    std::vector<uint8_t> after;
  } cases[] = {
      {127, 195, {127, 128, 126, 196, 128, 128, 200}},
      {195, 127, {127, 127, 126, 196, 195, 150, 200}},  // upside down: nothing is in it
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> wave{127, 127, 126, 196, 195, 150, 200};
    MuteBand(wave, 0, 5, c.lower, c.upper);  // sample 0 is the selection's start, 6 beyond it
    EXPECT_EQ(wave, c.after) << c.lower << ".." << c.upper;
  }
}

}  // namespace
}  // namespace morvandell
