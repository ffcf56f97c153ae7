// The level chart's geometry: which pixel rows the pulse values of a measuring run fall on,
// the scale lines, and the pulse value under a vertical position.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace morvandell {

// Pulse values marked by green scale lines (the bottom line is value 0).
inline constexpr int32_t kLevelScaleStep = 500;
inline constexpr int32_t kLevelScaleTop = 2000;

enum class LevelChartPen {
  Surfaces,  // red lines, drawn only when there are at least two pulses
  RmsValue,  // blue lines, drawn even for a single pulse
};

struct LevelChart {
  // One flag per row 0..height (row height is just below the picture): a pulse lies there.
  std::vector<uint8_t> PulseRows;
  std::vector<int> ScaleRows;  // rows of the scale lines that fall inside 0..height
  int32_t PulseMax = 0;        // the largest pulse value: the top of the picture
};

// Row of a pulse value v in a picture `height` high: height - floor(height * v / pulseMax).
int64_t LevelRowOf(int32_t value, int32_t pulseMax, int height);

// Pulse value at row y: floor(pulseMax * (height - y) / height).
int32_t LevelValueAt(int y, int height, int32_t pulseMax);

// One pass over the pulses; the scale is their largest value.
LevelChart ComputeLevelChart(std::span<const int32_t> pulses, int height, LevelChartPen pen);

}  // namespace morvandell
