// Pulse runs: the block's samples cut again into runs, lined up with its pulse values.
#include "decoder/pulse_runs.h"

#include <algorithm>

namespace morvandell {
namespace {

struct Run {
  int64_t Surface = 0;
  int32_t Over = 0;
  int32_t Under = 0;
};

// The runs' pulses as the measuring kept them, by surface or by length; empty when they are not
// `pulses`.
std::vector<PulseRun> LinedUp(const std::vector<Run>& runs, std::span<const int32_t> pulses,
                              bool by_surface) {
  std::vector<PulseRun> lined;
  lined.reserve(pulses.size());
  for (const Run& run : runs) {
    const int64_t value = by_surface ? run.Surface : run.Over;
    if (value < 1 || value > kLargestPulseValue) {
      // Left out of the pulses: its samples lengthen the gap after the pulse before it.
      if (!lined.empty()) lined.back().Under += run.Over + run.Under;
      continue;
    }
    if (lined.size() == pulses.size() || pulses[lined.size()] != value) return {};
    lined.push_back({run.Over, run.Under});
  }
  if (lined.size() != pulses.size()) return {};
  return lined;
}

}  // namespace

std::vector<PulseRun> BlockPulseRuns(const MeasuredSamples& samples, int64_t first_sample,
                                     int64_t last_sample, std::span<const int32_t> pulses) {
  const MeasureRange& range = samples.Range;
  const int64_t first = first_sample - range.first_index;
  const int64_t end = last_sample + 1 - range.first_index;
  if (!range.samples || first < 0 || end > static_cast<int64_t>(range.count) || end <= first)
    return {};
  const uint8_t* const w = range.samples;
  const int32_t signal_from = std::max<int32_t>(samples.SignalFrom, 1);
  std::vector<Run> runs;
  runs.reserve(pulses.size());
  auto i = static_cast<size_t>(first);
  const auto stop = static_cast<size_t>(end);
  while (i < stop && w[i] < signal_from) ++i;
  while (i < stop) {
    Run run;
    const size_t over_first = i;
    for (; i < stop && w[i] >= signal_from; ++i) run.Surface += w[i];
    run.Over = static_cast<int32_t>(i - over_first);
    const size_t under_first = i;
    while (i < stop && w[i] < signal_from) ++i;
    run.Under = static_cast<int32_t>(i - under_first);
    runs.push_back(run);
  }
  std::vector<PulseRun> lined = LinedUp(runs, pulses, true);
  if (lined.empty()) lined = LinedUp(runs, pulses, false);
  return lined;
}

}  // namespace morvandell
