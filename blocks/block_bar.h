// The overview bar of the whole recording: one column per pixel, each showing how loud the
// signal is at one sample and whether that place is error-marked.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace morvandell {

// Bands of sample values: near silence, moderate and strong signal.
inline constexpr int kBarQuietLow = 118;
inline constexpr int kBarQuietHigh = 138;
inline constexpr int kBarModerateLow = 108;
inline constexpr int kBarModerateHigh = 148;

enum class BarMark : uint8_t {
  QuietDot,  // a red dot at mid-height
  HalfBar,   // a bar from a quarter of the height, half the height long
  FullBar,   // a bar over the full height
};

struct BarColumn {
  BarMark Mark = BarMark::QuietDot;
  bool ErrorMarked = false;  // drawn red instead of blue (bars only; the dot is always red)
};

// The columns of a bar `width` pixels wide: column x shows the sample at the whole part of
// x * (last index / width). An empty store (a single sample) or a width of 0 gives no columns;
// otherwise there are at most `width` columns.
std::vector<BarColumn> ComputeBlockBar(std::span<const uint8_t> wave,
                                       std::span<const int16_t> marks, int width);

// The horizontal scroll value that brings the sample under bar column x to the view's left
// edge, kept on the scroll bar; -1 when there is nothing to scroll (empty store).
int BlockBarScrollValue(int x, int width, int64_t lastIndex, double scrollRatio);

// The bar column where `sample` lies (the inverse of the columns' sampling), 0..width; 0 for an
// empty store.
int BlockBarColumnOf(int64_t sample, int width, int64_t lastIndex);

}  // namespace morvandell
