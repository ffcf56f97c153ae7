// "Expand selected zone.": rebuilds every weak pulse whose tip lies in the adjust window's band
// into a pulse that reaches the end marker's level.
#pragma once

#include <cstdint>
#include <span>

namespace morvandell {

// Scans sel_start + 1..sel_end for tips inside lower..upper: peaks when end_level >= 128,
// troughs otherwise. A tip whose pulse leaves the band on the far side within w <= 5 samples
// becomes a symmetric pulse of width w peaking at end_level, tapered by halves and quarters of
// the tip's distance from it; a wider one becomes a plateau at end_level up to the sample that
// leaves the band. The scan goes on behind each rewritten pulse, which may reach past sel_end.
// The last sample of the recording has no follower and is never a tip.
void RebuildPulses(std::span<uint8_t> wave, int64_t sel_start, int64_t sel_end, int lower,
                   int upper, int end_level);

}  // namespace morvandell
