// "Expand selected waves.": amplifies a stretch of the recording around the silence level.
#pragma once

#include <cstdint>
#include <span>

namespace morvandell {

// Every sample of first..last (both included) becomes floor(W + 2 x coeff x (W - 128)), held
// to 0..255: coefficient 1 triples each distance from 128, -0.5 flattens the stretch to 128.
// Indexes outside the recording are left out.
void ExpandLinear(std::span<uint8_t> wave, int64_t first, int64_t last, double coeff);

}  // namespace morvandell
