// Pulse lengths in the run-length coding of CSW recordings: one byte per pulse of 1..255
// samples, a longer one as a 0 byte and its length in four bytes (little-endian). A recording
// entry's block file holds its pulses this way, and a TZX recording block holds them as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace morvandell {

void AppendCswPulse(std::vector<uint8_t>& coded, uint32_t samples);

// The number of pulses in `coded`; a long pulse cut short at the end counts as none.
size_t CswPulseCount(std::span<const uint8_t> coded);

}  // namespace morvandell
