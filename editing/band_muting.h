// "Mute selected Zone.": silences the samples whose level lies in the adjust window's band.
#pragma once

#include <cstdint>
#include <span>

namespace morvandell {

// Every sample of sel_start + 1..sel_end with lower <= W <= upper becomes 128; the sample at
// sel_start itself is kept. A band given upside down (upper < lower) finds nothing. Indexes
// outside the recording are left out.
void MuteBand(std::span<uint8_t> wave, int64_t sel_start, int64_t sel_end, int lower, int upper);

}  // namespace morvandell
