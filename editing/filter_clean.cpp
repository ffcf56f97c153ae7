// Cleaning: silences the first sample, then flattens near-constant stretches, then silences
// long one-sided runs, which on a tape are hum or a drifting level rather than waves.
//  - Smoothing: a sample whose average with the next two lies within 15 % of the sample
//    before it takes that sample's value. The pass reads what it has just written, so a flat
//    stretch (the silence at index 0 first of all) spreads forward while the signal stays
//    within 15 % of it.
//  - Runs: a run of more than 30 samples on one side of 128, ended by a sample on the other
//    side, is set to 128 together with the sample that ended it. Samples at 128 belong to
//    neither side and end no run; the run still open at the end is kept.
#include <algorithm>

#include "audio/sample_store.h"
#include "editing/signal_filters.h"

namespace morvandell {
namespace {

constexpr double kFlatAbove = 1.15;  // within +-15 % of the sample before
constexpr double kFlatBelow = 0.85;
constexpr size_t kLongestKeptRun = 30;

bool Apply(std::span<uint8_t> samples, SampleRange /*range*/, const Progress& progress) {
  return CleanSignal(samples, progress);
}

bool SmoothFlatStretches(std::span<uint8_t> samples, size_t last, ProgressSteps steps) {
  for (size_t i = 1; i <= last; ++i) {
    if (!steps.At(static_cast<int64_t>(i))) return false;
    const int average = (samples[i] + samples[i + 1] + samples[i + 2]) / 3;
    const double before = samples[i - 1];
    if (average < kFlatAbove * before && average > kFlatBelow * before) samples[i] = samples[i - 1];
  }
  return true;
}

// Silences the run of `count` samples from `start` and the sample that ended it.
void EndRun(std::span<uint8_t> samples, size_t start, size_t count) {
  if (count > kLongestKeptRun)
    std::fill_n(samples.begin() + static_cast<std::ptrdiff_t>(start), count + 1, kSilenceLevel);
}

bool SilenceLongRuns(std::span<uint8_t> samples, size_t last, ProgressSteps steps) {
  size_t start = 0, high = 0, low = 0;
  for (size_t i = 1; i <= last; ++i) {
    if (!steps.At(static_cast<int64_t>(i))) return false;
    if (samples[i] > kSilenceLevel) {
      ++high;
      if (low > 0) {
        EndRun(samples, start, low);
        start = i;
        low = 0;
      }
    }
    // Read again: ending a low run may just have silenced this sample.
    if (samples[i] < kSilenceLevel) {
      ++low;
      if (high > 0) {
        EndRun(samples, start, high);
        start = i;
        high = 0;
      }
    }
  }
  return true;
}

}  // namespace

bool CleanSignal(std::span<uint8_t> samples, const Progress& progress) {
  if (samples.empty()) return true;
  samples[0] = kSilenceLevel;
  if (samples.size() < 4) return true;  // both passes run from 1 to N - 2
  const size_t last = samples.size() - 3;
  const auto count = static_cast<int64_t>(last);
  return SmoothFlatStretches(samples, last, ProgressSteps(progress, count, 0, 0.5)) &&
         SilenceLongRuns(samples, last, ProgressSteps(progress, count, 0.5, 1));
}

constinit const SignalFilter kCleanFilter{.CliName = "clean", .Apply = Apply};

}  // namespace morvandell
