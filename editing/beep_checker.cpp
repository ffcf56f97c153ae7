// The beep checker's scan. Each burst is read as rise, fall and pause for every beep; a pause
// longer than the reset time (or the 20th beep) ends the burst.
#include "editing/beep_checker.h"

#include <algorithm>

namespace morvandell {
namespace {

struct ScanEnd {
  bool done = false;  // the scan reached the end of its range
  int beeps = 0;
  int64_t burst_start = 0;
};

// Scans the bursts of `range`; on_bad_burst(start, end) is called for each bad burst and stops
// the scan by returning true. Once the end of the range is reached every search stops at its
// first step, so a burst cut off there grows one beep a pass to kMostBeepsPerBurst.
template <class OnBadBurst>
ScanEnd ScanBursts(std::span<const uint8_t> wave, SampleRange range,
                   const BeepCheckSettings& settings, OnBadBurst on_bad_burst) {
  const int64_t last = std::min(range.Last, static_cast<int64_t>(wave.size()) - 1);
  const int threshold = settings.BeepThreshold;
  int64_t n = range.First - 1;
  bool done = false;
  const auto step = [&] {
    ++n;
    if (n >= last) done = true;
    return !done;
  };
  int beeps = 0;
  int64_t burst_start = 0;
  for (;;) {
    if (beeps == 0) burst_start = n;
    while (step() && wave[n] < threshold) {
    }
    ++beeps;
    while (step() && wave[n] > threshold) {
    }
    int64_t pause = 0;
    while (step()) {
      ++pause;
      if (wave[n + 1] >= threshold) break;
    }
    if (pause <= settings.ResetTime && beeps < kMostBeepsPerBurst) continue;
    const bool bad = beeps != settings.BeepsZero && beeps != settings.BeepsOne;
    if (bad && on_bad_burst(burst_start, n)) return {done, beeps, burst_start};
    beeps = 0;
    if (n > last) return {done, beeps, burst_start};
  }
}

}  // namespace

SampleRange WholeRecordingRange(size_t size) { return {0, static_cast<int64_t>(size) - 2}; }

std::optional<SampleRange> SelectedRange(int64_t sel_start, int64_t sel_end) {
  if (sel_start == 0 || sel_end == 0) return std::nullopt;
  return SampleRange{sel_start, sel_end};
}

BeepCheckResult CheckBeeps(std::span<const uint8_t> wave, SampleRange range,
                           const BeepCheckSettings& settings) {
  const ScanEnd end = ScanBursts(wave, range, settings, [](int64_t, int64_t) { return true; });
  if (end.done) return {};
  return {false, end.beeps, end.burst_start == 0 ? 1 : end.burst_start};
}

int64_t TagBeepErrors(std::span<const uint8_t> wave, const BeepCheckSettings& settings,
                      std::vector<int16_t>& marks) {
  marks.assign(wave.size(), 0);
  const int64_t last_index = static_cast<int64_t>(wave.size()) - 1;
  int64_t marked = 0;
  const auto mark = [&](int64_t start, int64_t end) {
    ++marked;
    const int64_t first = std::max<int64_t>(start, 0);
    const int64_t last = std::min(end, last_index);
    if (first <= last) std::fill(marks.begin() + first, marks.begin() + last + 1, int16_t{-1});
    return false;
  };
  (void)ScanBursts(wave, WholeRecordingRange(wave.size()), settings, mark);
  return marked;
}

}  // namespace morvandell
