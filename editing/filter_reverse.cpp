// Polarity reversal of the whole recording or of a range: v becomes 255 - v, so the signal is
// mirrored about the silence level (128 and 127 swap) and a second reversal restores it.
#include <algorithm>

#include "editing/signal_filters.h"

namespace morvandell {
namespace {

constexpr uint8_t kFullScale = 255;

bool ReverseAll(std::span<uint8_t> samples, SampleRange /*range*/, const Progress& progress) {
  return ReverseSignal(samples, progress);
}

}  // namespace

bool ReverseSignal(std::span<uint8_t> samples, const Progress& progress) {
  const auto count = static_cast<int64_t>(samples.size());
  ProgressSteps steps(progress, count);
  // In slices between two reports, so the loop over each stays a plain one.
  for (int64_t start = 0; start < count; start += steps.Step()) {
    const int64_t end = std::min(start + steps.Step(), count);
    for (uint8_t& sample :
         samples.subspan(static_cast<size_t>(start), static_cast<size_t>(end - start)))
      sample = kFullScale - sample;
    if (!steps.At(end)) return false;
  }
  return true;
}

bool ReverseRange(std::span<uint8_t> samples, SampleRange range, const Progress& progress) {
  const int64_t first = std::max<int64_t>(range.First, 0);
  const int64_t last = std::min<int64_t>(range.Last, static_cast<int64_t>(samples.size()) - 1);
  if (last < first) return true;
  return ReverseSignal(
      samples.subspan(static_cast<size_t>(first), static_cast<size_t>(last - first + 1)), progress);
}

constinit const SignalFilter kReverseFilter{.CliName = "reverse", .Apply = ReverseAll};

constinit const SignalFilter kReverseRangeFilter{
    .CliName = "reverse-range", .TakesRange = true, .Apply = ReverseRange};

}  // namespace morvandell
