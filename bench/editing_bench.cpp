// The signal edits on a 60-minute recording held in the store (79 million samples): the undo
// copy and its restore, cutting a second, inserting a second of silence, and the azimuth
// adjustment of the whole recording. Each edit takes an undo copy besides (BM_UndoCopyHour).
#include <benchmark/benchmark.h>

#include "editing/azimuth.h"
#include "editing/selection_edits.h"
#include "editing/undo_history.h"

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
  store.WorkingRate = kStoreRate;
}

// Puts a copy back into the store, as the session's undo does.
UndoHistory::Restore RestoreInto(SampleStore& store) {
  return [&store](const UndoHistory::State& state) {
    store.WaveData.assign(state.Samples.begin(), state.Samples.end());
    return true;
  };
}

// The undo copy once the history is full, as every edit of a long session takes it: the
// oldest copy's memory takes the new one.
void BM_UndoCopyHour(benchmark::State& state) {
  SampleStore store;
  Reload(store);
  UndoHistory history;
  while (history.Bytes() + store.WaveData.size() <= kUndoBudgetBytes)
    (void)history.Push(store.WaveData);
  for (auto _ : state) benchmark::DoNotOptimize(history.Push(store.WaveData));
}

// The first undo copy after a load, which also allocates the copy.
void BM_FirstUndoCopyHour(benchmark::State& state) {
  SampleStore store;
  Reload(store);
  UndoHistory history;
  for (auto _ : state) {
    state.PauseTiming();
    history.Clear();
    state.ResumeTiming();
    benchmark::DoNotOptimize(history.Push(store.WaveData));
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
  UndoHistory history;
  (void)history.Push(store.WaveData);
  for (auto _ : state) benchmark::DoNotOptimize(history.Undo(store.WaveData, RestoreInto(store)));
}

constexpr int64_t kMiddle = static_cast<int64_t>(kHourOfSamples / 2);

void BM_CutSecondHour(benchmark::State& state) {
  SampleStore store;
  Reload(store);
  for (auto _ : state) {
    state.PauseTiming();
    store.WaveData = HourOfSamples();
    state.ResumeTiming();
    benchmark::DoNotOptimize(CutRange(store, {kMiddle, kMiddle + kStoreRate}));
  }
}

// The first insertion after a load: the recording and its marks move to new memory.
void BM_InsertSecondOfSilenceHour(benchmark::State& state) {
  SampleStore store;
  for (auto _ : state) {
    state.PauseTiming();
    Reload(store);
    state.ResumeTiming();
    benchmark::DoNotOptimize(InsertSilence(store, kMiddle, "1000"));
  }
}

// Later insertions, into the room the first one left.
void BM_InsertSecondOfSilenceAgainHour(benchmark::State& state) {
  SampleStore store;
  Reload(store);
  (void)InsertSilence(store, 1, "1000");
  for (auto _ : state) {
    state.PauseTiming();
    store.WaveData.assign(HourOfSamples().begin(), HourOfSamples().end());
    state.ResumeTiming();
    benchmark::DoNotOptimize(InsertSilence(store, kMiddle, "1000"));
  }
}

void BM_AzimuthWholeHour(benchmark::State& state) {
  SampleStore store;
  Reload(store);
  const SampleRange all{1, store.HighestIndex() - 1};
  for (auto _ : state) {
    Adjust_Azimut(store, all);
    benchmark::DoNotOptimize(store.WaveData.data());
  }
}

BENCHMARK(BM_FreshHourOfSamples)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoCopyHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstUndoCopyHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutSecondHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertSecondOfSilenceHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertSecondOfSilenceAgainHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AzimuthWholeHour)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvandell

BENCHMARK_MAIN();
