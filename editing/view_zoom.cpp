// Sample-to-column mapping, zoom steps and scroll steps of the waveform view.
#include "editing/view_zoom.h"

#include <algorithm>
#include <climits>

#include "common/numbers.h"

namespace morvandell {
namespace {

constexpr int kArrowStepsPerView = 10;

// Floor division for a negative numerator too (samples left of the view).
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// True when `a` shows more samples per pixel than `b`.
bool Coarser(const ViewZoom& a, const ViewZoom& b) {
  // Compares samples per pixel by cross-multiplying instead of dividing: for a = {2, 1} and b =
  // {1, 4}, 1 × 1 > 4 × 2 is false, so a is not coarser.
  return a.SamplesPerColumn * b.PixelsPerSample > b.SamplesPerColumn * a.PixelsPerSample;
}

// The largest power of two strictly below n, or 1 when n is 2 or less: 6 and 8 both give 4.
int64_t PowerOfTwoBelow(int64_t n) {
  int64_t p = 1;
  while (p * 2 < n) p *= 2;
  return p;
}

// The smallest power of two strictly above n: 4 and 5 both give 8.
int64_t PowerOfTwoAbove(int64_t n) {
  int64_t p = 1;
  while (p <= n) p *= 2;
  return p;
}

int ToSteps(double units) {
  // Rounds to whole units, with at least 1 so that no step is zero, and at most INT_MAX so the
  // result fits the scroll bar's int.
  return static_cast<int>(std::clamp<int64_t>(RoundHalfEven(units), 1, INT_MAX));
}

}  // namespace

int64_t ViewZoom::SampleAt(int64_t viewStart, int64_t x) const {
  // Floor division maps a negative x to a sample left of the view: at 2 pixels per sample, x = -1
  // gives viewStart - 1.
  return viewStart + (SamplesPerColumn > 1 ? x * SamplesPerColumn : FloorDiv(x, PixelsPerSample));
}

int64_t ViewZoom::ColumnOf(int64_t viewStart, int64_t k) const {
  const int64_t offset = k - viewStart;
  // At 256 samples per column, k = viewStart - 1 falls in column -1, not 0, because the division
  // floors.
  return SamplesPerColumn > 1 ? FloorDiv(offset, SamplesPerColumn) : offset * PixelsPerSample;
}

int64_t ViewZoom::SamplesIn(int64_t pixels) const {
  // Any partial sample is dropped: at 8 pixels per sample, 100 pixels span 12 samples.
  return SamplesPerColumn > 1 ? pixels * SamplesPerColumn : pixels / PixelsPerSample;
}

ViewZoom FitZoom(int64_t samples, int width) {
  const int64_t room = std::max(width, 1);
  for (int pixels = kFinestPixelsPerSample; pixels >= 1; pixels /= 2) {
    // For 1000 samples in 500 pixels, 8, 4, 2 and 1 pixels per sample all overflow, so the
    // fallback gives (1000 + 499) / 500 = 2 samples per column.
    if (samples * pixels <= room) return {pixels, 1};
  }
  return {1, (samples + room - 1) / room};
}

ViewZoom ZoomIn(const ViewZoom& zoom) {
  // From a count that is not a power of two, such as 3, this gives 2, and the next step gives 1.
  if (zoom.SamplesPerColumn > 2) return {1, PowerOfTwoBelow(zoom.SamplesPerColumn)};
  if (zoom.SamplesPerColumn == 2) return {1, 1};
  return {std::min(zoom.PixelsPerSample * 2, kFinestPixelsPerSample), 1};
}

ViewZoom ZoomOut(const ViewZoom& zoom, int64_t samples, int width) {
  const ViewZoom fit = FitZoom(samples, width);
  ViewZoom next{1, 1};
  if (zoom.PixelsPerSample > 1) {
    next.PixelsPerSample = zoom.PixelsPerSample / 2;
  } else {
    // From 1 pixel per sample and 1 sample per column this gives 2; from 2 samples per column it
    // gives 4.
    next.SamplesPerColumn = PowerOfTwoAbove(zoom.SamplesPerColumn);
  }
  if (!Coarser(next, fit)) return next;
  // When the step passes the fit, the fit is taken only if it is coarser than the current zoom;
  // otherwise the zoom stays.
  return Coarser(fit, zoom) ? fit : zoom;
}

int64_t AnchoredViewStart(int64_t viewStart, const ViewZoom& from, const ViewZoom& to,
                          int anchorX) {
  const int64_t anchor = from.SampleAt(viewStart, anchorX);
  return std::max<int64_t>(0, anchor - to.SamplesIn(anchorX));
}

ScrollSteps ScrollStepsFor(const ViewZoom& zoom, int width, double ScrollRatio) {
  // Written as a negation so that NaN, which fails every comparison, is also refused.
  if (!(ScrollRatio > 0)) return {};
  const double view = static_cast<double>(std::max<int64_t>(zoom.SamplesIn(width), 1));
  return {ToSteps(view / kArrowStepsPerView / ScrollRatio), ToSteps(view / ScrollRatio)};
}

}  // namespace morvandell
