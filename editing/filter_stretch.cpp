// Level stretch: finds the highest and lowest samples (counting 128 as both at least) and
// scales the samples above the middle of the two so that the highest reaches 225, and those
// below it so that the lowest reaches 30; no sample crosses the middle, and samples of 28 or
// less go straight to 30. The last two samples of the recording are neither measured nor
// changed.
#include <algorithm>
#include <array>

#include "audio/sample_store.h"
#include "common/numbers.h"
#include "editing/signal_filters.h"

namespace morvandell {
namespace {

constexpr double kHighTarget = 225;
constexpr double kLowTarget = 30;
constexpr int kLowFloor = 28;  // samples at or below it are set to the low target directly
constexpr size_t kUntouchedAtEnd = 2;

bool Apply(std::span<uint8_t> samples, SampleRange /*range*/, const Progress& progress) {
  return StretchLevels(samples, progress);
}

struct Stretch {
  double gain_high;
  double gain_low;
  int mid;
};

// Where one sample goes: the high rule first, then the low rule on its result.
uint8_t Stretched(int sample, const Stretch& s) {
  if (sample > s.mid) {
    const double v = sample * s.gain_high;
    sample = v < s.mid ? s.mid : static_cast<int>(RoundHalfEven(v));
  }
  if (sample < s.mid) {
    if (sample <= kLowFloor) {
      sample = static_cast<int>(kLowTarget);
    } else {
      const double v = sample * s.gain_low;
      sample = v > s.mid ? s.mid : static_cast<int>(RoundHalfEven(v));
    }
  }
  return static_cast<uint8_t>(sample);
}

}  // namespace

bool StretchLevels(std::span<uint8_t> samples, const Progress& progress) {
  if (samples.size() <= kUntouchedAtEnd) return true;
  const std::span<uint8_t> changed = samples.first(samples.size() - kUntouchedAtEnd);
  const auto count = static_cast<int64_t>(changed.size());
  // Both passes go in slices between two reports, so the loop over each stays a plain one.
  const auto slice = [&](int64_t start, int64_t step) {
    return changed.subspan(static_cast<size_t>(start),
                           static_cast<size_t>(std::min(step, count - start)));
  };
  int hi = kSilenceLevel, lo = kSilenceLevel;
  ProgressSteps measuring(progress, count, 0, 0.5);
  for (int64_t start = 0; start < count; start += measuring.Step()) {
    for (const uint8_t sample : slice(start, measuring.Step())) {
      hi = std::max<int>(hi, sample);
      lo = std::min<int>(lo, sample);
    }
    if (!measuring.At(start + measuring.Step())) return false;
  }
  if (lo == 0) lo = 1;
  const Stretch stretch{kHighTarget / hi, kLowTarget / lo, hi - (hi - lo) / 2};
  // A sample's new value depends only on its value, so the pass looks it up.
  std::array<uint8_t, 256> to{};
  for (int value = 0; value < 256; ++value) to[value] = Stretched(value, stretch);
  ProgressSteps writing(progress, count, 0.5, 1);
  for (int64_t start = 0; start < count; start += writing.Step()) {
    for (uint8_t& sample : slice(start, writing.Step())) sample = to[sample];
    if (!writing.At(start + writing.Step())) return false;
  }
  return true;
}

constinit const SignalFilter kStretchFilter{.CliName = "stretch", .Apply = Apply};

}  // namespace morvandell
