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

// The same for one channel: `samples` is its first sample, the channel's samples lie 2 apart
// (interleaved stereo), and `count` windows of two follow. Converts the first windows into `out`
// and returns how many: a multiple of 16, fewer than `count` (the kernel reads one sample past a
// window's end), or 0 where SSE2 is missing.
int64_t ConvertChannelPairs16(const int16_t* samples, int64_t count, uint8_t* out);

}  // namespace morvandell
