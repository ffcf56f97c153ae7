// Positions of the waveform view's horizontal scroll bar for a sample: the bar runs from 0 to
// 32767 and each of its steps is ScrollRatio samples.
#pragma once

#include <cstdint>

namespace morvandell {

inline constexpr int kScrollBarMaximum = 32767;

// ScrollRatio of a recording whose highest index is `highest`.
double ScrollRatioFor(int64_t highest);

// The bar position showing `sample` at the view's left edge: sample / ScrollRatio rounded
// half to even, kept within the bar's range; 0 when ScrollRatio is not positive.
int ScrollValueOf(int64_t sample, double ScrollRatio);

// Where "Cut Selection." moves the bar after the cut, from the bar's position before it. The
// step is ScrollRatio rounded to a whole number of samples; p = SelStart divided by it. A bar
// left of p jumps to the maximum less ScrollRatio, one right of p moves back to p. The result
// stays within the bar's range, and a step of 0 samples (short recordings) gives 0.
int CutScrollPosition(int current, int64_t SelStart, double ScrollRatio);

}  // namespace morvandell
