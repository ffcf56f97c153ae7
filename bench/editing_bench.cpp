// The signal edits on a 60-minute recording held in the store (79 million samples): the undo
// snapshot and its restore, cutting a second, inserting a second of silence, and the azimuth
// adjustment of the whole recording. Each command's own snapshot is part of its time.
#include <benchmark/benchmark.h>

#include "editing/azimuth.h"
#include "editing/scroll_position.h"
#include "editing/selection_edits.h"
#include "editing/undo_snapshot.h"

namespace morvandell {
namespace {

constexpr size_t kHourOfSamples = size_t{60} * 60 * kStoreRate;

// Square waves of varying length around a slightly shifted base line, as a load leaves them.
const std::vector<uint8_t>& HourOfSamples() {
  static const std::vector<uint8_t> samples = [] {
    std::vector<uint8_t> s(kHourOfSamples);
    for (size_t i = 0; i < s.size(); ++i) s[i] = (i / (6 + i / 1000 % 5)) % 2 ? 210 : 60;
    return s;
  }();
  return samples;
}

// A store holding the hour with no spare capacity, as right after a load.
void Reload(SampleStore& store) {
  store.WaveData = HourOfSamples();
  store.WaveData.shrink_to_fit();
  store.ErrorMarks = {};  // a load marks no sample
  store.ScrollRatio = ScrollRatioFor(store.HighestIndex());
  store.WorkingRate = kStoreRate;
}

// A snapshot once the undo history is full, as every edit of a long session takes it: the
// oldest copy's memory takes the new one.
void BM_SaveStatHour(benchmark::State& state) {
  SampleStore store;
  Reload(store);
  while (store.UndoData.Bytes() + store.WaveData.size() <= kUndoBudgetBytes) (void)Save_Stat(store);
  for (auto _ : state) benchmark::DoNotOptimize(Save_Stat(store));
}

// The first snapshot after a load, which also allocates the copy.
void BM_FirstSaveStatHour(benchmark::State& state) {
  SampleStore store;
  Reload(store);
  for (auto _ : state) {
    state.PauseTiming();
    store.UndoData.Clear();
    state.ResumeTiming();
    benchmark::DoNotOptimize(Save_Stat(store));
  }
}

// For comparison: the bare allocation and first touch of an hour of samples, the floor of
// every step above that needs new memory.
void BM_FreshHourOfSamples(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<uint8_t> samples(kHourOfSamples);
    benchmark::DoNotOptimize(samples.data());
  }
}

void BM_UndoHour(benchmark::State& state) {
  SampleStore store;
  Reload(store);
  (void)Save_Stat(store);
  for (auto _ : state) benchmark::DoNotOptimize(Undo(store));
}

void BM_CutSecondHour(benchmark::State& state) {
  SampleStore store;
  Reload(store);
  for (auto _ : state) {
    state.PauseTiming();
    store.WaveData = HourOfSamples();
    store.SelStart = static_cast<int32_t>(kHourOfSamples / 2);
    store.SelEnd = store.SelStart + kStoreRate;
    state.ResumeTiming();
    benchmark::DoNotOptimize(CutSelection(store));
  }
}

// The first insertion after a load: the recording and its marks move to new memory.
void BM_InsertSecondOfSilenceHour(benchmark::State& state) {
  SampleStore store;
  for (auto _ : state) {
    state.PauseTiming();
    Reload(store);
    store.SelStart = static_cast<int32_t>(kHourOfSamples / 2);
    state.ResumeTiming();
    benchmark::DoNotOptimize(AddSilence(store, "1000"));
  }
}

// Later insertions, into the room the first one left.
void BM_InsertSecondOfSilenceAgainHour(benchmark::State& state) {
  SampleStore store;
  Reload(store);
  store.SelStart = 1;
  (void)AddSilence(store, "1000");
  for (auto _ : state) {
    state.PauseTiming();
    store.WaveData.assign(HourOfSamples().begin(), HourOfSamples().end());
    store.SelStart = static_cast<int32_t>(kHourOfSamples / 2);
    state.ResumeTiming();
    benchmark::DoNotOptimize(AddSilence(store, "1000"));
  }
}

void BM_AzimuthWholeHour(benchmark::State& state) {
  SampleStore store;
  Reload(store);
  store.SelStart = 1;
  store.SelEnd = static_cast<int32_t>(store.HighestIndex() - 1);
  for (auto _ : state) benchmark::DoNotOptimize(AdjustAzimuthAuto(store));
}

BENCHMARK(BM_FreshHourOfSamples)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveStatHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSaveStatHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutSecondHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertSecondOfSilenceHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertSecondOfSilenceAgainHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AzimuthWholeHour)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvandell

BENCHMARK_MAIN();
