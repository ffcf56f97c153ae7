// Choosing the ruler's step and placing its ticks.
#include "editing/ruler_ticks.h"

#include <array>

namespace morvandell {
namespace {

struct Step {
  int64_t Ms;
  int Divisions;  // unlabelled parts between two labelled ticks
};
constexpr std::array<Step, 20> kSteps{
    {{1, 5},     {2, 4},     {5, 5},      {10, 5},     {20, 4},     {50, 5},     {100, 5},
     {200, 4},   {500, 5},   {1000, 5},   {2000, 4},   {5000, 5},   {10000, 5},  {15000, 3},
     {30000, 6}, {60000, 6}, {120000, 4}, {300000, 5}, {600000, 5}, {1200000, 4}}};

// Columns spanned by `ms` milliseconds at `zoom`.
int64_t ColumnsIn(int64_t ms, const ViewZoom& zoom, int32_t rate) {
  const int64_t samples = ms * rate / 1000;
  return zoom.SamplesPerColumn > 1 ? samples / zoom.SamplesPerColumn
                                   : samples * zoom.PixelsPerSample;
}

const Step& StepFor(const ViewZoom& zoom, int32_t rate, int minPixels) {
  for (const Step& step : kSteps) {
    if (ColumnsIn(step.Ms, zoom, rate) >= minPixels) return step;
  }
  return kSteps.back();
}

}  // namespace

int64_t RulerStepMs(const ViewZoom& zoom, int32_t rate, int minPixels) {
  return StepFor(zoom, rate, minPixels).Ms;
}

std::vector<RulerTick> RulerTicks(int64_t viewStart, const ViewZoom& zoom, int width, int32_t rate,
                                  int minPixels) {
  std::vector<RulerTick> ticks;
  if (rate <= 0 || width <= 0) return ticks;
  const Step& step = StepFor(zoom, rate, minPixels);
  const int64_t minor = step.Ms / step.Divisions > 0 ? step.Ms / step.Divisions : step.Ms;
  const int64_t lastSample = viewStart + zoom.SamplesIn(width);
  // From the minor tick at or before the view's first sample to the view's end.
  for (int64_t ms = viewStart * 1000 / rate / minor * minor;; ms += minor) {
    const int64_t sample = (ms * rate + 999) / 1000;
    if (sample > lastSample) break;
    if (sample < viewStart) continue;
    const int64_t column = zoom.ColumnOf(viewStart, sample);
    if (column >= width) break;
    ticks.push_back({column, ms, ms % step.Ms == 0});
  }
  return ticks;
}

}  // namespace morvandell
