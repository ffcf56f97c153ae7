// Polarity reversal of the whole recording or of a range: v becomes 255 - v, so the signal is
// mirrored about the silence level (128 and 127 swap) and a second reversal restores it.
#include <algorithm>

#include "editing/signal_filters.h"

namespace morvandell {
namespace {

constexpr uint8_t kFullScale = 255;

void ReverseAll(std::span<uint8_t> samples, SampleRange /*range*/) { ReverseSignal(samples); }

}  // namespace

void ReverseSignal(std::span<uint8_t> samples) {
  for (uint8_t& sample : samples) sample = kFullScale - sample;
}

void ReverseRange(std::span<uint8_t> samples, SampleRange range) {
  const int64_t first = std::max<int64_t>(range.First, 0);
  const int64_t last = std::min<int64_t>(range.Last, static_cast<int64_t>(samples.size()) - 1);
  if (last < first) return;
  ReverseSignal(samples.subspan(static_cast<size_t>(first), static_cast<size_t>(last - first + 1)));
}

constinit const SignalFilter kReverseFilter{.CliName = "reverse", .Apply = ReverseAll};

constinit const SignalFilter kReverseRangeFilter{
    .CliName = "reverse-range", .TakesRange = true, .Apply = ReverseRange};

}  // namespace morvandell
