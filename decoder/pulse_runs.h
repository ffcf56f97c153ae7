// The sample lengths behind a block's pulses. A pulse's value (its surface, or its length) says
// which bit it is, but not always that it is one wave: a dropout at the middle level, or a click,
// runs into one pulse of a plausible value, and a pulse too large to keep leaves only a longer
// gap. The lengths of the runs show both.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "decoder/measure_pulses.h"

namespace morvandell {

struct PulseRun {
  int32_t Over = 0;   // samples of the run over the threshold the pulse was measured from
  int32_t Under = 0;  // samples from its end to the next pulse kept (runs left out included)
};

// The runs of the pulses measured from recording samples `first_sample`..`last_sample`, one per
// entry of `pulses`; empty when the samples are not at hand or their runs do not give exactly
// these pulse values (by surface or by length).
std::vector<PulseRun> BlockPulseRuns(const MeasuredSamples& samples, int64_t first_sample,
                                     int64_t last_sample, std::span<const int32_t> pulses);

}  // namespace morvandell
