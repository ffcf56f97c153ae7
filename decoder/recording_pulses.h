// The pulses of a stretch of the tape in which no block was found (a spoken announcement, a
// block cut by the recording's start, a loader of unknown coding), at their own lengths: kept
// in a TZX as a recording, so the image still holds everything the tape held.
#pragma once

#include <cstdint>
#include <vector>

#include "decoder/measure_pulses.h"

namespace morvandell {

// The runs over and under the threshold of recording samples `first_sample`..`last_sample`,
// in the CSW coding (blocks/csw_pulses.h), one pulse per run at the store's rate. Empty when
// the samples lie outside the measured ones.
std::vector<uint8_t> RecordingPulses(const MeasuredSamples& samples, int64_t first_sample,
                                     int64_t last_sample);

}  // namespace morvandell
