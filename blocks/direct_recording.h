// The samples of a TZX direct recording block (15 hex): one bit per sample, the first sample in
// a byte's bit 7, 1 for a high level. A recording entry's pulses (blocks/csw_pulses.h, at the
// store's rate) become one sample per store sample, so their lengths are kept exactly; the first
// pulse is high, as the first run of a stretch is the signal over the threshold, and the samples
// end low, as the silence after the stretch is.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace morvandell {

// 3.5 MHz over the store's 22050 Hz (158.73), rounded: a pulse of N store samples plays 0.17 %
// long, far inside what any loader accepts.
inline constexpr uint16_t kDirectRecordingTStates = 159;

struct DirectSamples {
  std::vector<uint8_t> Bytes;
  // Samples in the last byte, 1..8 (8 when there is none); the unused bits are 0.
  uint8_t BitsInLastByte = 8;
};

// The levels of the run-length coded `pulses`, alternating from high, and one low sample after
// a last pulse that was high.
DirectSamples DirectRecordingSamples(std::span<const uint8_t> pulses);

}  // namespace morvandell
