// A dip of the level inside a pilot: a worn tape or a poor transfer drops the level for a few
// milliseconds, and under the silence threshold that reads like a gap between blocks. A pilot
// cut so would become a block of pilot alone (junk) before the rest of its block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace morvandell {

// 60 ms at the store's 22050 samples a second: a longer silence is a gap between blocks, which
// on any tape lasts a good part of a second.
inline constexpr size_t kLongestDipInPilot = 1323;

// The samples after a silence, measured as the run measures its pulses.
struct AfterSilence {
  const uint8_t* Samples = nullptr;
  size_t Count = 0;
  size_t Resume = 0;  // the first sample over the threshold after the silence
  int32_t SignalFrom = 0;
  bool Surfaces = true;  // a pulse's value is its samples' sum (else their count)
};

// Whether a silence of `gap` samples lies inside a pilot: it is no longer than a dip, and the
// same steady tone (pulses of one value) comes before it (the last of `before`, the pulses of
// the block so far) and after it. A real gap between blocks is longer, and has the end of a
// block's data before it: two widths, or a run of one bit, which is never the pilot's width.
bool SilenceInsidePilot(std::span<const int32_t> before, size_t gap, const AfterSilence& after);

}  // namespace morvandell
