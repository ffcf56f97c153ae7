// Rows of the level chart: one flag per pixel row, so drawing costs the same for any number
// of pulses.
#include "decoder/level_chart.h"

#include <algorithm>

namespace morvandell {
namespace {

// Floor division for a positive divisor.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

int64_t LevelRowOf(int32_t value, int32_t pulseMax, int height) {
  return height - FloorDiv(static_cast<int64_t>(height) * value, pulseMax);
}

int32_t LevelValueAt(int y, int height, int32_t pulseMax) {
  if (height <= 0) return 0;
  return static_cast<int32_t>(FloorDiv(static_cast<int64_t>(pulseMax) * (height - y), height));
}

LevelChart ComputeLevelChart(std::span<const int32_t> pulses, int height, LevelChartPen pen) {
  LevelChart chart;
  if (height < 0) return chart;
  chart.PulseRows.assign(static_cast<size_t>(height) + 1, 0);
  for (const int32_t v : pulses) chart.PulseMax = std::max(chart.PulseMax, v);

  const size_t minimum = pen == LevelChartPen::Surfaces ? 2 : 1;
  if (chart.PulseMax > 0 && pulses.size() >= minimum) {
    for (const int32_t v : pulses) {
      const int64_t row = LevelRowOf(v, chart.PulseMax, height);
      if (row >= 0 && row <= height) chart.PulseRows[static_cast<size_t>(row)] = 1;
    }
  }

  chart.ScaleRows.push_back(height);
  // Without a largest pulse there is no scale above 0.
  if (chart.PulseMax > 0) {
    for (int32_t v = kLevelScaleStep; v <= kLevelScaleTop; v += kLevelScaleStep) {
      const int64_t row = LevelRowOf(v, chart.PulseMax, height);
      if (row >= 0) chart.ScaleRows.push_back(static_cast<int>(row));
    }
  }
  return chart;
}

}  // namespace morvandell
