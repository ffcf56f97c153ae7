// A stretch's pulses from the runs of its samples.
#include "decoder/recording_pulses.h"

#include <algorithm>

#include "blocks/csw_pulses.h"
#include "decoder/sample_runs.h"

namespace morvandell {

// Cuts the stretch into alternating runs with SampleRuns, skipping the silence before the first
// run over the threshold, and appends each run's length as one CSW pulse.
std::vector<uint8_t> RecordingPulses(const MeasuredSamples& samples, int64_t first_sample,
                                     int64_t last_sample) {
  const MeasureRange& range = samples.Range;
  const int64_t first = first_sample - range.first_index;
  // End is one past the last sample: first_sample 10, last_sample 12 and first_index 0 give first
  // 10 and end 13, three samples.
  const int64_t end = last_sample + 1 - range.first_index;
  std::vector<uint8_t> coded;
  if (first < 0 || end > static_cast<int64_t>(range.count) || end <= first) return coded;
  // A threshold of at least 1 keeps samples of value 0 under it.
  SampleRuns runs(range.samples + first, static_cast<size_t>(end - first),
                  std::max<int32_t>(samples.SignalFrom, 1));
  int32_t run = 0;
  while (runs.Next(run)) AppendCswPulse(coded, static_cast<uint32_t>(run));
  return coded;
}

}  // namespace morvandell
