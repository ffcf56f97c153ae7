// The load's hottest case, 44.1 kHz 16-bit stereo, converted with SSE2: each pair of frames
// becomes one 22050 Hz sample per channel, as RateConverter's pair rule gives it, and each
// channel's squares are summed on the way.
#pragma once

#include <cstdint>

namespace morvandell {

// Converts the first windows of `count` pairs of interleaved 16-bit stereo frames (4 samples a
// pair) into `left` and `right`, adding each channel's squares to its power, and returns how many
// it converted: a multiple of 16, or 0 where SSE2 is missing. The caller converts the rest.
int64_t ConvertStereoPairs16(const int16_t* frames, int64_t count, uint8_t* left, uint8_t* right,
                             uint64_t& left_power, uint64_t& right_power);

}  // namespace morvandell
