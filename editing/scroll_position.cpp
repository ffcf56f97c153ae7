// Scroll-bar positions for samples.
#include "editing/scroll_position.h"

#include <algorithm>

#include "common/numbers.h"

namespace morvandell {

double ScrollRatioFor(int64_t highest) {
  // Highest index 10000 gives about 0.305, so sample 10000 sits at bar position 32767; from 32767
  // on the ratio is 1.
  return std::min(1.0, static_cast<double>(highest) / kScrollBarMaximum);
}

int ScrollBarMaximumFor(int64_t highest) {
  return static_cast<int>(std::max<int64_t>(kScrollBarMaximum, highest));
}

int ScrollValueOf(int64_t sample, double ScrollRatio, int barMaximum) {
  // The negated test also turns a NaN ratio into 0.
  if (!(ScrollRatio > 0)) return 0;
  return static_cast<int>(
      std::clamp<int64_t>(RoundHalfEven(static_cast<double>(sample) / ScrollRatio), 0, barMaximum));
}

int64_t JoinViewStart(int64_t viewStart, int64_t shown, int64_t join) {
  if (join >= viewStart && join < viewStart + shown) return viewStart;
  // A join at 1000 outside a view 300 wide puts the start at 1000 - 100 = 900.
  return std::max<int64_t>(0, join - shown / 3);
}

}  // namespace morvandell
