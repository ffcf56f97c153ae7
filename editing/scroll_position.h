// Positions of the waveform view's horizontal scroll bar for a sample. Each step of the bar is
// ScrollRatio samples: the bar runs from 0 to 32767 over a recording of up to 32768 samples,
// and over a longer one it has one position per sample, so that every sample can be brought
// to the view's left edge.
#pragma once

#include <cstdint>

namespace morvandell {

inline constexpr int kScrollBarMaximum = 32767;  // the bar's end for short recordings

// ScrollRatio of a recording whose highest index is `highest`: highest / 32767, but never
// more than one sample per step.
double ScrollRatioFor(int64_t highest);

// The bar's highest position for that recording: 32767, or `highest` when that is more.
int ScrollBarMaximumFor(int64_t highest);

// The bar position showing `sample` at the view's left edge: sample / ScrollRatio rounded
// half to even, kept within 0..barMaximum; 0 when ScrollRatio is not positive.
int ScrollValueOf(int64_t sample, double ScrollRatio, int barMaximum);

// The first sample a view `shown` samples wide starts at after an edit at sample `join` (where
// a cut closed up): where it started, when that shows the join; else with the join a third of
// the way in, never before sample 0.
int64_t JoinViewStart(int64_t viewStart, int64_t shown, int64_t join);

}  // namespace morvandell
