// The waveform view's zoom: samples to pixel columns and back, the zoom steps, and scroll
// steps that bring every sample into view.
#include "editing/view_zoom.h"

#include <gtest/gtest.h>

#include "common/numbers.h"
#include "editing/scroll_position.h"

namespace morvandell {
namespace {

constexpr int kWidth = 819;  // the view's starting width
constexpr int64_t kHour = int64_t{3600} * 22050;

TEST(ViewZoom, MapsSamplesToColumnsAndBack) {
  const struct {
    const char* name;
    ViewZoom zoom;
    int64_t x;       // a pixel column of a view starting at sample 1000
    int64_t sample;  // the sample under it
    int64_t column;  // where that sample begins
    int64_t span;    // samples in the starting width
  } cases[] = {
      {"8 px a sample", {8, 1}, 17, 1002, 16, 102},
      {"100 %", {2, 1}, 17, 1008, 16, 409},
      {"1 px a sample", {1, 1}, 17, 1017, 17, 819},
      {"4 samples a column", {1, 4}, 17, 1068, 17, 3276},
      {"fit of an hour", {1, 96924}, 1, 97924, 1, 79380756},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.zoom.SampleAt(1000, c.x), c.sample) << c.name;
    EXPECT_EQ(c.zoom.ColumnOf(1000, c.sample), c.column) << c.name;
    EXPECT_EQ(c.zoom.SamplesIn(kWidth), c.span) << c.name;
  }
  // Samples left of the view map to negative columns, also when zoomed out.
  EXPECT_EQ((ViewZoom{1, 4}.ColumnOf(1000, 999)), -1);
  EXPECT_EQ((ViewZoom{2, 1}.ColumnOf(1000, 999)), -2);
}

TEST(ViewZoom, FitShowsTheWholeRecording) {
  const struct {
    int64_t samples;
    ViewZoom fit;
  } cases[] = {
      {1, {8, 1}},   {100, {8, 1}}, {102, {8, 1}}, {103, {4, 1}},
      {409, {2, 1}}, {819, {1, 1}}, {820, {1, 2}}, {kHour, {1, 96924}},
  };
  for (const auto& c : cases) {
    const ViewZoom fit = FitZoom(c.samples, kWidth);
    EXPECT_EQ(fit, c.fit) << c.samples;
    // The last sample's line ends inside the view.
    const int64_t end =
        fit.SamplesPerColumn > 1 ? fit.ColumnOf(0, c.samples - 1) : c.samples * fit.PixelsPerSample;
    EXPECT_LE(end, kWidth) << c.samples;
  }
}

// From 100 % in to 8 px, then out step by step to the whole hour and back in.
TEST(ViewZoom, StepsRunFromEightPixelsToFit) {
  ViewZoom zoom;
  zoom = ZoomIn(zoom);
  EXPECT_EQ(zoom, (ViewZoom{4, 1}));
  zoom = ZoomIn(ZoomIn(zoom));
  EXPECT_EQ(zoom, (ViewZoom{8, 1})) << "8 px a sample is the finest";

  int steps = 0;
  while (!(zoom == FitZoom(kHour, kWidth)) && steps < 40) {
    const ViewZoom coarser = ZoomOut(zoom, kHour, kWidth);
    ASSERT_FALSE(coarser == zoom);
    zoom = coarser;
    ++steps;
  }
  EXPECT_EQ(steps, 20) << "8, 4, 2, 1 px, then 2 .. 65536 samples a column, then fit";
  EXPECT_EQ(ZoomOut(zoom, kHour, kWidth), zoom) << "nothing past fit";
  EXPECT_EQ(ZoomIn(zoom), (ViewZoom{1, 65536}));
  EXPECT_EQ(ZoomIn(ViewZoom{1, 2}), (ViewZoom{1, 1}));

  // A short recording fits at 8 px: zooming out from 100 % changes nothing.
  EXPECT_EQ(ZoomOut(ViewZoom{}, 100, kWidth), ViewZoom{});
  EXPECT_EQ(ZoomOut(ViewZoom{}, 300, kWidth), (ViewZoom{2, 1})) << "fits at 2 px";
  EXPECT_EQ(ZoomOut(ViewZoom{}, 700, kWidth), (ViewZoom{1, 1}));
}

TEST(ViewZoom, AnchorKeepsItsColumn) {
  const ViewZoom from{2, 1};
  for (const ViewZoom to : {ViewZoom{8, 1}, ViewZoom{1, 1}, ViewZoom{1, 64}}) {
    const int64_t start = AnchoredViewStart(500000, from, to, 400);
    EXPECT_EQ(to.SampleAt(start, 400), from.SampleAt(500000, 400)) << to.SamplesPerColumn;
  }
  EXPECT_EQ(AnchoredViewStart(10, from, ViewZoom{1, 64}, 400), 0) << "never before the start";
}

// Stepping the bar arrow by arrow moves the view by a tenth of its span or less, so no sample
// is ever skipped; every sample is reachable at the view's left edge; the last page ends past
// the last sample.
TEST(ViewZoom, EverySampleCanBeScrolledIntoView) {
  for (const int64_t highest : {int64_t{999}, int64_t{32767}, int64_t{40000}, kHour - 1}) {
    const double ratio = ScrollRatioFor(highest);
    const int maximum = ScrollBarMaximumFor(highest);
    for (const ViewZoom zoom :
         {ViewZoom{8, 1}, ViewZoom{2, 1}, ViewZoom{1, 16}, FitZoom(highest + 1, kWidth)}) {
      const ScrollSteps steps = ScrollStepsFor(zoom, kWidth, ratio);
      const int64_t span = zoom.SamplesIn(kWidth);
      EXPECT_LE(steps.Single * ratio, std::max<double>(1, span / 10.0 + ratio)) << highest;
      EXPECT_LE(steps.Page * ratio, span + ratio) << highest;
      EXPECT_GE(steps.Single, 1);
    }
    EXPECT_GE(RoundHalfEven(maximum * ratio), highest) << "the bar's end shows the last sample";
    for (const int64_t sample : {int64_t{0}, int64_t{1}, highest / 3, highest - 1, highest}) {
      const int value = ScrollValueOf(sample, ratio, maximum);
      EXPECT_EQ(RoundHalfEven(value * ratio), sample) << highest << " at " << sample;
    }
  }
  // At 8 px on an hour an arrow moves 10 samples and a page 102.
  const ScrollSteps fine = ScrollStepsFor({8, 1}, kWidth, ScrollRatioFor(kHour - 1));
  EXPECT_EQ(fine.Single, 10);
  EXPECT_EQ(fine.Page, 102);
}

}  // namespace
}  // namespace morvandell
