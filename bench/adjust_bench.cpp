// The adjust window's operations on a 60-minute beep-coded recording (79 million samples):
// "Check All." and "Tag Errors." over the whole recording, and expansion, band muting and
// pulse rebuilding of all of it.
#include <benchmark/benchmark.h>

#include <vector>

#include "audio/sample_store.h"
#include "editing/band_muting.h"
#include "editing/beep_checker.h"
#include "editing/level_markers.h"
#include "editing/linear_expansion.h"
#include "editing/pulse_rebuilding.h"

namespace morvandell {
namespace {

constexpr size_t kHourOfSamples = size_t{60} * 60 * kStoreRate;
constexpr int kBandLower = 127;
constexpr int kBandUpper = 195;

// Bits of 4 or 9 weak pulses (tips at 170, inside the band) each followed by a 29-sample
// pause. No burst is bad, so "Check All." scans to the end.
const std::vector<uint8_t>& HourOfBeeps() {
  static const std::vector<uint8_t> wave = [] {
    std::vector<uint8_t> samples;
    samples.reserve(kHourOfSamples + 100);
    samples.assign(40, 60);
    for (size_t bit = 0; samples.size() < kHourOfSamples; ++bit) {
      const int pulses = (bit * 7919) % 3 == 0 ? 9 : 4;
      for (int p = 0; p < pulses; ++p) samples.insert(samples.end(), {170, 150, 90, 60});
      samples.insert(samples.end(), 28, 60);
    }
    return samples;
  }();
  return wave;
}

void BM_CheckAllHour(benchmark::State& state) {
  const std::vector<uint8_t>& wave = HourOfBeeps();
  for (auto _ : state) {
    const BeepCheckResult result = CheckBeeps(wave, WholeRecordingRange(wave.size()), {});
    if (!result.passed) state.SkipWithError("the check stopped early");
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(wave.size()));
}

void BM_TagErrorsHour(benchmark::State& state) {
  const std::vector<uint8_t>& wave = HourOfBeeps();
  std::vector<int16_t> marks(wave.size());  // as a load leaves them
  for (auto _ : state) {
    TagBeepErrors(wave, {}, marks);
    benchmark::DoNotOptimize(marks.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(wave.size()));
}

// Runs an edit of the whole recording on a fresh copy each time; the copy is not timed.
template <class Edit>
void RunEdit(benchmark::State& state, Edit edit) {
  const std::vector<uint8_t>& original = HourOfBeeps();
  std::vector<uint8_t> wave;
  const int64_t last = static_cast<int64_t>(original.size()) - 1;
  for (auto _ : state) {
    state.PauseTiming();
    wave = original;
    state.ResumeTiming();
    edit(wave, last);
    benchmark::DoNotOptimize(wave.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(original.size()));
}

void BM_ExpandHour(benchmark::State& state) {
  const double coeff = ExpandCoeffOf(kStartLevelAtLoad, kEndLevelAtLoad);
  RunEdit(state,
          [&](std::vector<uint8_t>& wave, int64_t last) { ExpandLinear(wave, 0, last, coeff); });
}

void BM_MuteHour(benchmark::State& state) {
  RunEdit(state, [](std::vector<uint8_t>& wave, int64_t last) {
    MuteBand(wave, 0, last, kBandLower, kBandUpper);
  });
}

void BM_RebuildHour(benchmark::State& state) {
  RunEdit(state, [](std::vector<uint8_t>& wave, int64_t last) {
    RebuildPulses(wave, 0, last, kBandLower, kBandUpper, kEndLevelAtLoad);
  });
}

BENCHMARK(BM_CheckAllHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagErrorsHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MuteHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildHour)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvandell

BENCHMARK_MAIN();
