// Scroll-bar positions for samples.
#include "editing/scroll_position.h"

#include <algorithm>

#include "common/numbers.h"

namespace morvandell {
namespace {

int ClampToBar(int64_t position) {
  return static_cast<int>(std::clamp<int64_t>(position, 0, kScrollBarMaximum));
}

}  // namespace

double ScrollRatioFor(int64_t highest) { return static_cast<double>(highest) / kScrollBarMaximum; }

int ScrollValueOf(int64_t sample, double ScrollRatio) {
  if (!(ScrollRatio > 0)) return 0;
  return ClampToBar(RoundHalfEven(static_cast<double>(sample) / ScrollRatio));
}

int CutScrollPosition(int current, int64_t SelStart, double ScrollRatio) {
  const int64_t step = RoundHalfEven(ScrollRatio);
  if (step <= 0) return 0;
  const int64_t p = SelStart / step;
  return ClampToBar(current < p ? RoundHalfEven(kScrollBarMaximum - ScrollRatio) : p);
}

}  // namespace morvandell
