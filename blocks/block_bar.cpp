// Columns of the block bar and the scroll value of a click on it.
#include "blocks/block_bar.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "editing/scroll_position.h"

namespace morvandell {
namespace {

// Order matters: the quiet band lies inside the moderate one, so testing it first leaves HalfBar
// only for 108..117 and 139..148; 128 gives QuietDot, 110 HalfBar, 200 FullBar.
BarMark MarkOf(uint8_t sample) {
  if (sample >= kBarQuietLow && sample <= kBarQuietHigh) return BarMark::QuietDot;
  if (sample >= kBarModerateLow && sample <= kBarModerateHigh) return BarMark::HalfBar;
  return BarMark::FullBar;
}

}  // namespace

std::vector<BarColumn> ComputeBlockBar(std::span<const uint8_t> wave,
                                       std::span<const int16_t> marks, int width) {
  std::vector<BarColumn> columns;
  if (wave.size() <= 1 || width <= 0) return columns;
  const auto last = static_cast<int64_t>(wave.size()) - 1;
  // With 1001 samples and a width of 4, last is 1000 and step 250, so the columns read samples 0,
  // 250, 500 and 750.
  const double step = static_cast<double>(last) / width;
  columns.reserve(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) {
    const double p = x * step;
    if (p > static_cast<double>(last)) break;
    const auto sample = static_cast<size_t>(p);
    // The mark is looked up at the rounded position but the sample at the truncated one; marks
    // shorter than the wave leave the later columns unmarked.
    const auto markIndex = static_cast<size_t>(RoundHalfEven(p));
    const bool marked = markIndex < marks.size() && marks[markIndex] != 0;
    columns.push_back({MarkOf(wave[sample]), marked});
  }
  return columns;
}

int BlockBarScrollValue(int x, int width, int64_t lastIndex, double scrollRatio) {
  if (lastIndex <= 0 || width <= 0 || scrollRatio <= 0) return -1;
  const double sample = std::floor(x * (static_cast<double>(lastIndex) / width));
  const int64_t value = RoundHalfEven(sample / scrollRatio);
  return static_cast<int>(std::clamp<int64_t>(value, 0, ScrollBarMaximumFor(lastIndex)));
}

int BlockBarColumnOf(int64_t sample, int width, int64_t lastIndex) {
  if (lastIndex <= 0 || width <= 0) return 0;
  // Integer division truncates, and the last sample maps to width itself, one past the last
  // column.
  return static_cast<int>(std::clamp<int64_t>(sample * width / lastIndex, 0, width));
}

}  // namespace morvandell
