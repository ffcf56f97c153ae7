// A conditioned copy of a recording, made only for measuring: the mean and the mains hum are
// taken out, the hiss above the tape's waves is filtered off, and the level is evened out so
// that a dropout reads like the tape around it. The user's recording is never changed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/progress.h"

namespace morvandell {

// How far the copy keeps the tape's waves: the fastest ROM wave (a 0 bit) is about 2 kHz, so
// hiss above 5 kHz is only noise; a tape deep in hiss is read better through a 3 kHz cut,
// which a turbo loader's faster waves do not pass.
inline constexpr double kHissCutHz = 5000.0;
inline constexpr double kHeavyHissCutHz = 3000.0;

// The conditioned copy of `samples` (unsigned 8-bit, 128 = centre, 22050 per second), as long
// as they are, with the hiss above `hiss_cut_hz` filtered off. Waves come out centred on 128 with
// peaks near 128 +- kConditionedPeak; the quiet stretches between blocks stay quiet (a level far
// under the tape's usual one is lowered further rather than raised). An empty or silent input gives
// a copy of 128s. The copy reports to `progress` after each pass over the samples; stopped there,
// it comes back empty.
std::vector<uint8_t> ConditionedCopy(std::span<const uint8_t> samples,
                                     const Progress& progress = {},
                                     double hiss_cut_hz = kHissCutHz);

inline constexpr int kConditionedPeak = 96;

}  // namespace morvandell
