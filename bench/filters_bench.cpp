// Each repair filter on an hour-long recording (79 M samples): every one should take under a
// second, the reversal and the level stretch under 100 ms. The recording is restored outside
// the timed part before each run. Each runs unheard (listened:0, as the command line runs it) and
// reporting to a progress that listens (listened:1, as the window runs it): the reports must not
// cost more than the noise.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "audio/sample_store.h"
#include "common/progress.h"
#include "editing/signal_filters.h"

namespace morvandell {
namespace {

constexpr size_t kOneHour = size_t{60} * 60 * kStoreRate;

// Worn tape: blocks of waves of 10 and 20 samples with an uneven level and noise, half a
// second of noisy silence between them.
const std::vector<uint8_t>& Recording() {
  static const std::vector<uint8_t> samples = [] {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> noise(-6, 6);
    std::vector<uint8_t> out;
    out.reserve(kOneHour + kStoreRate);
    auto put = [&](int level) { out.push_back(static_cast<uint8_t>(level + noise(random))); };
    while (out.size() < kOneHour) {
      for (int i = 0; i < kStoreRate / 2; ++i) put(128);
      for (int wave = 0; wave < 20000; ++wave) {
        const int half = random() & 1 ? 10 : 5;
        for (int i = 0; i < half; ++i) put(205);
        for (int i = 0; i < half; ++i) put(70);
      }
    }
    out.resize(kOneHour);
    return out;
  }();
  return samples;
}

void BM_Filter(benchmark::State& state, const SignalFilter* filter) {
  int reports = 0;
  const Progress progress =
      state.range(0) ? Progress([&](double) { return ++reports > 0; }) : Progress();
  std::vector<uint8_t> samples = Recording();
  const SampleRange range{1, static_cast<int64_t>(samples.size()) - 2};
  for (auto _ : state) {
    state.PauseTiming();
    samples = Recording();
    state.ResumeTiming();
    filter->Apply(samples, range, progress);
    benchmark::DoNotOptimize(samples.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(samples.size()));
}

// Each filter timed alone and with a progress listening to it.
void WithAndWithoutListener(benchmark::internal::Benchmark* filter) {
  filter->ArgName("listened")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Filter, reverse, &kReverseFilter)->Apply(WithAndWithoutListener);
BENCHMARK_CAPTURE(BM_Filter, reverse_range, &kReverseRangeFilter)->Apply(WithAndWithoutListener);
BENCHMARK_CAPTURE(BM_Filter, symmetry, &kSymmetryFilter)->Apply(WithAndWithoutListener);
BENCHMARK_CAPTURE(BM_Filter, clean, &kCleanFilter)->Apply(WithAndWithoutListener);
BENCHMARK_CAPTURE(BM_Filter, redraw, &kRedrawFilter)->Apply(WithAndWithoutListener);
BENCHMARK_CAPTURE(BM_Filter, stretch, &kStretchFilter)->Apply(WithAndWithoutListener);

}  // namespace
}  // namespace morvandell

BENCHMARK_MAIN();
