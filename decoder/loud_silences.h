// The silences of a decoded list whose sound stands clearly above the recording's noise floor:
// a quieter program, a voice or a tone that never reached the run's silence threshold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "audio/sample_store.h"
#include "blocks/block_list.h"

namespace morvandell {

// A level is the RMS of a window of samples about the window's own mean, so that an offset or
// a slow drift counts nothing. 20 ms holds one whole cycle of 50 Hz hum, which then reads the
// same in every window.
inline constexpr size_t kLevelWindowSamples = kStoreRate / 50;
// Only silences at least this long are examined: the gap between two blocks of one program is
// shorter than a tape's worth of pulses, and reading only long silences keeps the check cheap.
inline constexpr int64_t kExaminedSilenceMs = 500;
// A silence stands above the floor when its level stays at kAboveFloorFactor times the floor
// (about 10 dB) for kSoundAboveFloorMs without a break: a click or a single word is shorter,
// the shortest pilot tone longer; the hiss between blocks wavers by far less than 10 dB.
inline constexpr int64_t kSoundAboveFloorMs = 300;
inline constexpr double kAboveFloorFactor = 3.0;
// Each silence tells its quiet level, the level under which kQuietShare of its windows lie
// (the gaps inside a program the threshold missed read as hiss); the floor is the median of
// these, so neither one silence of digital zeros nor one long stretch of sound sets it.
inline constexpr double kQuietShare = 0.1;
// A silence shorter than this (5 windows) tells no quiet level.
inline constexpr int64_t kLeastFloorSilenceMs = 100;
// A floor never lower than this RMS in 8-bit steps: a recording with digital silence between
// its blocks would otherwise call any hiss sound. Three times it is the RMS of a square wave
// that just reaches the default threshold (kDefaultSilenceThreshold): a quieter tape could not
// be read on its own either.
inline constexpr double kLeastNoiseFloor = 4.0;

// A silence entry of a decoded list and the recording samples [Begin, End) it stands for.
struct SilenceStretch {
  size_t Position = 0;  // 1-based list position
  int64_t Begin = 0;
  int64_t End = 0;
};

// The silences the decoder found in `list`, which it made from the samples `range` = [first,
// last + 1): a silence runs from the end of the data entry before it (or the range's start)
// for its length, up to the data entry after it (or the range's end). Silences the user
// inserted have no samples and are left out.
std::vector<SilenceStretch> SilenceStretches(const BlockList& list,
                                             std::pair<int64_t, int64_t> range);

// The noise floor of `silences` in `samples` (the recording's): the median of their quiet
// levels, at least kLeastNoiseFloor.
double NoiseFloor(std::span<const uint8_t> samples, const std::vector<SilenceStretch>& silences);

// The silences at least kExaminedSilenceMs long whose level stays at kAboveFloorFactor times
// the noise floor for kSoundAboveFloorMs. Reads only the silences' samples, and none when no
// silence is long enough.
std::vector<SilenceStretch> SilencesAboveNoiseFloor(std::span<const uint8_t> samples,
                                                    const std::vector<SilenceStretch>& silences);

}  // namespace morvandell
