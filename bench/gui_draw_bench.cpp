// Drawing cost of the waveform view (at every zoom), the block bar, the level chart and the
// adjust window's graph on an hour-long recording, each measured up to a finished picture (the
// redraw plus one paint).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "editing/view_zoom.h"
#include "ui/SoundImage.h"
#include "ui/adjust/AdjustGraph.h"
#include "ui/widgets/BlockBands.h"
#include "ui/widgets/LevelPic.h"
#include "ui/widgets/ShowBlocks.h"
#include "ui/widgets/TimeRuler.h"

using namespace morvandell;

namespace {

constexpr int64_t kHourSamples = int64_t{60} * 60 * kStoreRate;
constexpr int kMillionPulses = 1'000'000;

// An hour of tape-like signal: bursts of square waves between stretches of silence, with a few
// error-marked places.
const SampleStore& HourRecording() {
  static const SampleStore store = [] {
    SampleStore s;
    s.WaveData.resize(static_cast<size_t>(kHourSamples));
    s.ErrorMarks.assign(s.WaveData.size(), 0);
    for (size_t i = 0; i < s.WaveData.size(); ++i) {
      const bool silence = (i / 200000) % 5 == 4;
      s.WaveData[i] = silence ? 128 : ((i / 9) % 2 ? 200 : 56);
      if (i % 1'000'003 == 0) s.ErrorMarks[i] = -1;
    }
    s.WorkingRate = kStoreRate;
    return s;
  }();
  return store;
}

// The scroll bar's step over the hour, as a load sets it.
double HourScrollRatio() { return static_cast<double>(kHourSamples - 1) / 32767; }

void BM_RefreshDisp(benchmark::State& state) {
  SampleStore store = HourRecording();
  ViewState view;
  view.ScrollRatio = HourScrollRatio();
  view.SelStart = 1000;
  view.SelEnd = 5000;
  SoundImage image(store, view);
  QImage target(image.size(), QImage::Format_RGB32);
  image.SetSelectionVisible(true);
  const int scrollValue = static_cast<int>(state.range(0));
  for (auto _ : state) {
    image.ScrollTo(scrollValue);
    image.render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_RefreshDisp)->Arg(0)->Arg(16384)->Arg(32767)->Unit(benchmark::kMillisecond);

// The view's zooms: 0 is 8 px a sample, 1 is 100 %, 2 is 1 px a sample, 3 is 64 samples a
// column and 4 the whole hour.
ViewZoom ZoomOfArg(int64_t arg, int width) {
  switch (arg) {
    case 0:
      return {8, 1};
    case 1:
      return {2, 1};
    case 2:
      return {1, 1};
    case 3:
      return {1, 64};
    default:
      return FitZoom(kHourSamples, width);
  }
}

// A scroll step or a zoom step at each zoom, in the middle of the hour: the redraw from the
// samples (and, zoomed out, from the block summary built at the first draw) plus one paint.
void BM_ZoomedScroll(benchmark::State& state) {
  SampleStore store = HourRecording();
  ViewState view;
  view.ScrollRatio = HourScrollRatio();
  SoundImage image(store, view);
  QImage target(image.size(), QImage::Format_RGB32);
  view.Zoom = ZoomOfArg(state.range(0), image.width());
  image.Refresh_Disp();
  const int middle = 16384;
  for (auto _ : state) {
    image.ScrollTo(middle);
    image.render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_ZoomedScroll)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// A redraw after an edit of the samples at "fit": the block summary is built again.
void BM_FitAfterEdit(benchmark::State& state) {
  SampleStore store = HourRecording();
  ViewState view;
  SoundImage image(store, view);
  QImage target(image.size(), QImage::Format_RGB32);
  view.Zoom = FitZoom(kHourSamples, image.width());
  for (auto _ : state) {
    image.Refresh_Disp();
    image.render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_FitAfterEdit)->Unit(benchmark::kMillisecond);

// The window at 1200 x 900: a tall view with the time ruler and the block bands over it (a
// block of each verdict every 200000 samples, the silences between them), at each zoom.
void BM_TallViewWithBands(benchmark::State& state) {
  constexpr int kWidth = 1107;
  constexpr int kViewHeight = 366;
  SampleStore store = HourRecording();
  ViewState view;
  SoundImage image(store, view);
  image.resize(kWidth, kViewHeight);
  TimeRuler ruler(view);
  ruler.resize(kWidth, TimeRuler::kHeight);
  ruler.SetRate(kStoreRate);
  BlockBands bands(view);
  bands.resize(kWidth, BlockBands::kHeight);
  std::vector<BlockSpan> spans;
  constexpr SpanKind kKinds[] = {SpanKind::Ok, SpanKind::Repaired, SpanKind::Bad,
                                 SpanKind::NoVerdict};
  for (int64_t first = 0, n = 0; first < kHourSamples; first += 200000, ++n) {
    spans.push_back({first, first + 159999, kKinds[n % 4], size_t(2 * n + 1),
                     "DTA" + std::to_string(n) + " name"});
    spans.push_back({first + 160000, first + 199999, SpanKind::Silence, size_t(2 * n + 2), {}});
  }
  bands.SetSpans(std::move(spans));
  QImage target(kWidth, kViewHeight + TimeRuler::kHeight + BlockBands::kHeight,
                QImage::Format_RGB32);
  view.Zoom = ZoomOfArg(state.range(0), kWidth);
  image.Refresh_Disp();
  const int middle = 16384;
  for (auto _ : state) {
    image.ScrollTo(middle);
    ruler.render(&target);
    bands.render(&target, QPoint(0, TimeRuler::kHeight));
    image.render(&target, QPoint(0, TimeRuler::kHeight + BlockBands::kHeight));
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_TallViewWithBands)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_RefreshBlocs(benchmark::State& state) {
  const SampleStore& store = HourRecording();
  ViewState view;
  view.ScrollRatio = HourScrollRatio();
  ShowBlocks bar(store, view);
  QImage target(bar.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    bar.Refresh_Blocs();
    bar.render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_RefreshBlocs)->Unit(benchmark::kMillisecond);

void BM_LevelChartDraw(benchmark::State& state) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> value(300, 2600);
  std::vector<int32_t> pulses(kMillionPulses);
  for (int32_t& p : pulses) p = value(random);
  LevelPic pic;
  QImage target(pic.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    pic.Draw(pulses, LevelChartPen::Surfaces);
    pic.render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_LevelChartDraw)->Unit(benchmark::kMillisecond);

// The adjust window's graph at the start and in the middle of the recording, with its band
// drawn over the samples.
void BM_RefreshDispAdj(benchmark::State& state) {
  const SampleStore& store = HourRecording();
  AdjustGraph graph(store);
  graph.SetBand(55, 101);
  QImage target(graph.size(), QImage::Format_RGB32);
  const int64_t start = state.range(0) * (store.HighestIndex() / 2);
  for (auto _ : state) {
    graph.Refresh_Disp_ADJ(start);
    graph.render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_RefreshDispAdj)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
