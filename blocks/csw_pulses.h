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

// Calls `pulse(samples)` for each pulse of `coded` in order, as CswPulseCount counts them.
template <typename OnPulse>
void ForEachCswPulse(std::span<const uint8_t> coded, OnPulse&& pulse) {
  constexpr size_t kLongPulseBytes = 5;  // the 0 byte and the 32-bit length
  for (size_t i = 0; i < coded.size();) {
    if (coded[i] != 0) {
      pulse(uint32_t{coded[i++]});
      continue;
    }
    if (i + kLongPulseBytes > coded.size()) return;
    uint32_t samples = 0;
    for (int b = 4; b >= 1; --b) samples = samples << 8 | coded[i + b];
    pulse(samples);
    i += kLongPulseBytes;
  }
}

}  // namespace morvandell
