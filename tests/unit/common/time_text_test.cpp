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

// The ruler and status bar read-outs: milliseconds rounded down, minutes unbounded.
TEST(TimeText, ClockAndSecondsOfASample) {
  const struct {
    int64_t sample;
    int32_t rate;
    const char* clock;
    const char* seconds;
  } cases[] = {
      {0, 22050, "0:00.000", "0.000"},
      {22049, 22050, "0:00.999", "0.999"},
      {22050 * 61 + 2205, 22050, "1:01.100", "61.100"},
      {int64_t{22050} * 3600, 22050, "60:00.000", "3600.000"},
      {123, 0, "0:00.000", "0.000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClockTimeText(c.sample, c.rate), c.clock) << c.sample;
    EXPECT_EQ(SecondsText(c.sample, c.rate), c.seconds) << c.sample;
  }
}

}  // namespace
}  // namespace morvandell
