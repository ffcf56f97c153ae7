#include "common/time_text.h"

#include <gtest/gtest.h>

namespace morvandell {
namespace {

// Both read-outs cut the time down rather than round it: the box shows the second (or tenth)
// the sample lies in.
TEST(TimeText, SecondsAndMinutesOfASample) {
  const struct {
    int64_t sample;
    int32_t rate;
    const char* seconds;
    const char* minutes;
  } cases[] = {
      {0, 44100, "000:0", "00:00"},
      {4409, 44100, "000:0", "00:00"},
      {4410, 44100, "000:1", "00:00"},
      {2645999, 44100, "059:9", "00:59"},
      {2646000, 44100, "060:0", "01:00"},
      {44100 * 1000, 44100, "1000:0", "16:40"},
      {44100 * 6000, 44100, "6000:0", "100:00"},
      {123, 0, "000:0", "00:00"},
      {123, -1, "000:0", "00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SecondsTimeText(c.sample, c.rate), c.seconds) << c.sample << " at " << c.rate;
    EXPECT_EQ(MinutesTimeText(c.sample, c.rate), c.minutes) << c.sample << " at " << c.rate;
  }
}

}  // namespace
}  // namespace morvandell
