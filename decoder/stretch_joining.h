// Stretches of a Spectrum run with no block in them that are too short to be worth a recording
// entry: the last edge a block leaves after its pause began, a click, a few pulses of noise. They
// join the silences around them, so the list, its JSON and an image show one pause there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "blocks/block_list.h"
#include "decoder/measure_pulses.h"

namespace morvandell {

// A stretch is kept as a recording from this many pulses (a voice's shortest word holds
// hundreds; a trailing edge is one) ...
inline constexpr size_t kFewestRecordingPulses = 32;
// ... and this length on (a syllable lasts longer; a click far shorter).
inline constexpr int64_t kShortestRecordingMs = 50;

// Whether the stretch of data block `n`, whose entry is at 1-based `position`, joins the pause:
// it is too short, and a silence lies beside it to take it.
bool JoinsThePause(const Measurement& measurement, size_t n, const BlockList& list,
                   size_t position);

// Removes the entries at the 1-based `positions` (ascending), each made one silence with the
// silences beside it: their samples and its own, under the key of the first.
void JoinPauses(BlockList& list, std::span<const size_t> positions);

}  // namespace morvandell
