#include "editing/beep_checker.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/unit/editing/beep_signal.h"

namespace morvandell {
namespace {

using testing::BeepSignal;

struct Expected {
  bool passed;
  int beeps;
  int64_t view_start;
};

void ExpectResult(const BeepCheckResult& result, const Expected& expected, const char* name) {
  EXPECT_EQ(result.passed, expected.passed) << name;
  if (expected.passed) return;
  EXPECT_EQ(result.beeps, expected.beeps) << name;
  EXPECT_EQ(result.view_start, expected.view_start) << name;
}

TEST(BeepChecker, CheckAllStopsAtTheFirstBadBurst) {
  const BeepCheckSettings defaults;
  BeepCheckSettings long_reset;
  long_reset.ResetTime = 30;  // the 29-sample pauses no longer end a burst
  BeepCheckSettings low_counts;
  low_counts.BeepsZero = 1;
  low_counts.BeepsOne = 2;
  const struct {
    const char* name;
    std::vector<uint8_t> wave;
    BeepCheckSettings settings;
    Expected expected;
  } cases[] = {
      {"clean bits, cut-off burst at the end", BeepSignal({4, 9, 4, 4, 9}), defaults, {true, 0, 0}},
      {"8 pulses in the second bit", BeepSignal({4, 8, 4, 4, 9}), defaults, {false, 8, 83}},
      // The first burst of the recording starts at -1: the graph shows it from sample 0.
      {"first burst grows to 20", BeepSignal({4, 9, 4, 4, 9}), long_reset, {false, 20, -1}},
      {"bad first burst", BeepSignal({4, 9}), low_counts, {false, 4, -1}},
  };
  for (const auto& c : cases)
    ExpectResult(CheckBeeps(c.wave, WholeRecordingRange(c.wave.size()), c.settings), c.expected,
                 c.name);
}

TEST(BeepChecker, CheckSelectedScansTheSelectionOnly) {
  const std::vector<uint8_t> wave = BeepSignal({4, 8, 4, 4, 9});
  EXPECT_FALSE(SelectedRange(0, 200));
  EXPECT_FALSE(SelectedRange(60, 0));
  // From the pause after the bad burst on, the bursts hold 4, 4 and 9 beeps.
  ExpectResult(CheckBeeps(wave, *SelectedRange(143, 295), {}), {true, 0, 0}, "after the bad burst");
  ExpectResult(CheckBeeps(wave, *SelectedRange(1, 295), {}), {false, 8, 83}, "from 1");
  // A bad burst starting right before the selection's first sample 1 is shown from 1, not 0.
  const std::vector<uint8_t> bad_first = BeepSignal({8, 4});
  ExpectResult(CheckBeeps(bad_first, *SelectedRange(1, 100), {}), {false, 8, 1}, "start 0");
}

std::vector<int16_t> MarksOver(size_t size, std::initializer_list<std::pair<int, int>> ranges) {
  std::vector<int16_t> marks(size, 0);
  for (const auto& [first, last] : ranges)
    for (int i = first; i <= last; ++i) marks[i] = -1;
  return marks;
}

TEST(BeepChecker, TagErrorsMarksEveryBadBurst) {
  const struct {
    const char* name;
    std::vector<uint8_t> wave;
    std::vector<int16_t> marks;
    int64_t bursts;
  } cases[] = {
      // Only the burst cut off by the end, which counts 20 beeps, is marked.
      {"clean", BeepSignal({4, 9, 4, 4, 9}), MarksOver(300, {{298, 299}}), 1},
      {"bad second bit", BeepSignal({4, 8, 4, 4, 9}), MarksOver(296, {{83, 143}, {294, 295}}), 2},
      // Every sample is over the threshold: one burst that never falls, cut off by the end.
      {"silence", std::vector<uint8_t>(1000, 128), MarksOver(1000, {{0, 999}}), 1},
  };
  for (const auto& c : cases) {
    std::vector<int16_t> marks{-1, -1, -1};  // a previous run's marks are cleared
    EXPECT_EQ(TagBeepErrors(c.wave, {}, marks), c.bursts) << c.name;
    EXPECT_EQ(marks, c.marks) << c.name;
  }
}

TEST(BeepChecker, ATinyRecordingIsReadOnlyInsideIt) {
  for (const std::vector<uint8_t>& wave : {std::vector<uint8_t>{200}, {60, 200}}) {
    std::vector<int16_t> marks;
    TagBeepErrors(wave, {}, marks);
    EXPECT_EQ(marks, std::vector<int16_t>(wave.size(), -1));
    EXPECT_TRUE(CheckBeeps(wave, WholeRecordingRange(wave.size()), {}).passed);
  }
}

}  // namespace
}  // namespace morvandell
