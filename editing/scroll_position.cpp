// Scroll-bar positions for samples.
#include "editing/scroll_position.h"

#include <algorithm>

#include "common/numbers.h"

namespace morvandell {

double ScrollRatioFor(int64_t highest) {
  return std::min(1.0, static_cast<double>(highest) / kScrollBarMaximum);
}

int ScrollBarMaximumFor(int64_t highest) {
  return static_cast<int>(std::max<int64_t>(kScrollBarMaximum, highest));
}

int ScrollValueOf(int64_t sample, double ScrollRatio, int barMaximum) {
  if (!(ScrollRatio > 0)) return 0;
  return static_cast<int>(
      std::clamp<int64_t>(RoundHalfEven(static_cast<double>(sample) / ScrollRatio), 0, barMaximum));
}

int CutScrollPosition(int current, int64_t SelStart, double ScrollRatio, int barMaximum) {
  const int64_t step = RoundHalfEven(ScrollRatio);
  if (step <= 0) return 0;
  const int64_t p = SelStart / step;
  const int64_t position = current < p ? RoundHalfEven(barMaximum - ScrollRatio) : p;
  return static_cast<int>(std::clamp<int64_t>(position, 0, barMaximum));
}

}  // namespace morvandell
