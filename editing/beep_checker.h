// The beep checker: tapes that code each bit as a burst of short pulses (beeps) and a pause are
// checked burst by burst; a burst is good only when it holds one of two expected beep counts
// (4 and 9 for the '0' and '1' bits of ZX81 tapes). "Check All." and "Check selected." stop at
// the first bad burst; "Tag Errors." marks every bad burst of the recording.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/sample_range.h"

namespace morvandell {

inline constexpr int kMostBeepsPerBurst = 20;

struct BeepCheckSettings {
  int64_t ResetTime = 24;   // longest pause, in samples, between two beeps of one burst
  int64_t BeepsZero = 4;    // beeps of a '0' bit
  int64_t BeepsOne = 9;     // beeps of a '1' bit
  int BeepThreshold = 127;  // a beep rises to at least this level and falls back to at most it
};

// "Check All." and "Tag Errors.": samples 0 to N - 1 of a recording of `size` samples.
SampleRange WholeRecordingRange(size_t size);

// "Check selected.": the selection, or nothing to check while either end is not set (0).
std::optional<SampleRange> SelectedRange(int64_t sel_start, int64_t sel_end);

struct BeepCheckResult {
  bool passed = true;  // the scan reached the end of its range: "Beeps Ok."
  int beeps = 0;       // beeps of the bad burst
  // Where both views go to show the bad burst: its start, 0 taken as 1. The first burst of the
  // whole recording starts at -1, which the graph draws from sample 0.
  int64_t view_start = 0;
};

// Stops at the first bad burst of `range`. A burst cut off by the end of the range counts
// kMostBeepsPerBurst beeps and still passes.
BeepCheckResult CheckBeeps(std::span<const uint8_t> wave, SampleRange range,
                           const BeepCheckSettings& settings);

// Reallocates `marks` to the recording's length, cleared, and sets -1 on every sample of each
// bad burst of the whole recording. A burst cut off by the end counts kMostBeepsPerBurst beeps,
// so it is marked unless one of the expected counts is that. Returns how many bursts it marked.
int64_t TagBeepErrors(std::span<const uint8_t> wave, const BeepCheckSettings& settings,
                      std::vector<int16_t>& marks);

}  // namespace morvandell
