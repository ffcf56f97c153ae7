// The repair filters of the "Tools" menu: each a plain function over the samples (unsigned
// 8-bit, 128 = silence) changed in place, and the table entry the window and the command line
// use. Each filter lives in its own file (editing/filter_<name>.cpp). Each reports its progress
// and returns false when told to stop, leaving the samples partly changed.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "editing/signal_filter.h"

namespace morvandell {

// Polarity reversal: every sample v becomes 255 - v (128 <-> 127). editing/filter_reverse.cpp
bool ReverseSignal(std::span<uint8_t> samples, const Progress& progress = {});
// The same over the indexes first..last, both included, clipped to the recording.
bool ReverseRange(std::span<uint8_t> samples, SampleRange range, const Progress& progress = {});

// Re-centres every falling edge (from a peak down to the next trough) on 128.
// editing/filter_symmetry.cpp
bool CorrectSymmetry(std::span<uint8_t> samples, const Progress& progress = {});

// Silences the first sample, flattens stretches within 15 % of the sample before them, then
// silences one-sided runs longer than 30 samples. editing/filter_clean.cpp
bool CleanSignal(std::span<uint8_t> samples, const Progress& progress = {});

// Replaces each wave, from one downward crossing of 128 to the next, by one clean sine cycle
// of the same length (3 to 49 samples) and silences longer or shorter ones.
// editing/filter_redraw.cpp
bool RedrawHarmonics(std::span<uint8_t> samples, const Progress& progress = {});
// Writes one sine cycle of `Alf` samples from `Start`, starting at 128 and falling first when
// `Top` is a peak (>= 128), rising first when it is a trough; its amplitude is
// (|Top - 128| x 100) \ 128. Returns |Top - 128|, the wave's amplitude. Samples outside the
// recording are not written.
uint8_t Redraw_Wav(std::span<uint8_t> samples, int32_t Start, uint8_t Top, int16_t Alf);

// Pushes the highest sample to 225 and the lowest to 30 about the middle of the two, leaving
// the last two samples alone. editing/filter_stretch.cpp
bool StretchLevels(std::span<uint8_t> samples, const Progress& progress = {});

extern const SignalFilter kReverseFilter;       // editing/filter_reverse.cpp
extern const SignalFilter kReverseRangeFilter;  // editing/filter_reverse.cpp
extern const SignalFilter kSymmetryFilter;      // editing/filter_symmetry.cpp
extern const SignalFilter kCleanFilter;         // editing/filter_clean.cpp
extern const SignalFilter kRedrawFilter;        // editing/filter_redraw.cpp
extern const SignalFilter kStretchFilter;       // editing/filter_stretch.cpp

// The filter `morvandell-cli edit --NAME` names, or nullptr.
const SignalFilter* FindFilterByName(std::string_view cli_name);
// Every filter, in the order of the "Tools" menu.
std::span<const SignalFilter* const> RegisteredFilters();

}  // namespace morvandell
