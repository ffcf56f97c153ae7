// The timings of a Spectrum block measured from its samples: the lengths of the runs over and
// under the threshold, turned into T-states.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/block_timings.h"
#include "decoder/measure_pulses.h"

namespace morvandell {

// The timings of the block that covers recording samples `first_sample`..`last_sample` of
// `range`, a sample at or above `signal_from` being over the threshold. Empty when the samples
// show no pilot, sync and data.
std::optional<BlockTimings> MeasureBlockTimings(const MeasureRange& range, int64_t first_sample,
                                                int64_t last_sample, int32_t signal_from);

}  // namespace morvandell
