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

// Where "Cut Selection." moves the bar after the cut, from the bar's position before it. The
// step is ScrollRatio rounded to a whole number of samples; p = SelStart divided by it. A bar
// left of p jumps to the maximum less ScrollRatio, one right of p moves back to p. The result
// stays within 0..barMaximum, and a step of 0 samples (short recordings) gives 0.
int CutScrollPosition(int current, int64_t SelStart, double ScrollRatio, int barMaximum);

}  // namespace morvandell
