// Zoom of the waveform view and the mapping it gives between samples and pixel columns: from
// 8 pixels per sample (the finest) through 2 pixels per sample (100 %) to many samples per
// column, the coarsest showing the whole recording. Also the scroll steps each zoom asks for.
#pragma once

#include <cstdint>

namespace morvandell {

inline constexpr int kFinestPixelsPerSample = 8;
inline constexpr int kStartPixelsPerSample = 2;  // 100 %

// One of the two fields is 1: either a sample spans PixelsPerSample columns, or a column
// holds SamplesPerColumn samples.
struct ViewZoom {
  int PixelsPerSample = kStartPixelsPerSample;
  int64_t SamplesPerColumn = 1;

  bool operator==(const ViewZoom&) const = default;

  // The first sample under pixel column x of a view starting at viewStart.
  int64_t SampleAt(int64_t viewStart, int64_t x) const;
  // The pixel column where sample k begins; negative or past the view when k lies outside it.
  int64_t ColumnOf(int64_t viewStart, int64_t k) const;
  // The number of samples `pixels` columns span.
  int64_t SamplesIn(int64_t pixels) const;
};

// The zoom that shows `samples` samples whole in a view `width` pixels wide: the most pixels
// per sample (8, 4, 2 or 1) that fit, else the fewest samples per column that fit.
ViewZoom FitZoom(int64_t samples, int width);

// One step finer: half the samples per column (from an odd "fit" value, the power of two
// below it), then twice the pixels per sample, up to 8.
ViewZoom ZoomIn(const ViewZoom& zoom);

// One step coarser: the reverse of ZoomIn, but never coarser than FitZoom(samples, width); a
// zoom already at or past that step stays where it is.
ViewZoom ZoomOut(const ViewZoom& zoom, int64_t samples, int width);

// The view start after a change of zoom that keeps the sample under column anchorX in that
// column; never below 0.
int64_t AnchoredViewStart(int64_t viewStart, const ViewZoom& from, const ViewZoom& to, int anchorX);

// Steps of the horizontal scroll bar, in its units of ScrollRatio samples: an arrow moves a
// tenth of the view, a page the whole view; each at least one unit.
struct ScrollSteps {
  int Single = 1;
  int Page = 10;
};
ScrollSteps ScrollStepsFor(const ViewZoom& zoom, int width, double ScrollRatio);

}  // namespace morvandell
