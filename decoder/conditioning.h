// A conditioned copy of a recording, made only for measuring: the mean and the mains hum are
// taken out, the hiss above the tape's waves is filtered off, and the level is evened out so
// that a dropout reads like the tape around it. The user's recording is never changed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/progress.h"

namespace morvandell {

// The conditioned copy of `samples` (unsigned 8-bit, 128 = centre, 22050 per second), as long
// as they are. Waves come out centred on 128 with peaks near 128 +- kConditionedPeak; the quiet
// stretches between blocks stay quiet (a level far under the tape's usual one is lowered
// further rather than raised). An empty or silent input gives a copy of 128s. The copy reports
// to `progress` after each pass over the samples; stopped there, it comes back empty.
std::vector<uint8_t> ConditionedCopy(std::span<const uint8_t> samples,
                                     const Progress& progress = {});

inline constexpr int kConditionedPeak = 96;

}  // namespace morvandell
