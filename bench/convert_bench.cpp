// Convert on a 60-minute Spectrum recording held in the store (79 million samples): the
// measuring run alone, and the measuring and decoding run with the automatic trigger level.
#include <benchmark/benchmark.h>

#include "decoder/convert.h"
#include "decoder/trigger_level.h"
#include "tests/support/spectrum_signal.h"

namespace morvandell {
namespace {

// Three thousand six hundred seconds at the store's rate; every benchmark here reports this many
// items per run, except the level choice, which counts pulses.
constexpr size_t kHourOfSamples = size_t{60} * 60 * kStoreRate;

// Header and 6912-byte screen pairs, each followed by a second of silence, for an hour.
const SampleStore& HourLongTape() {
  // Built once, on the first call, and shared by all three benchmarks; each calls this before its
  // timed loop, so building the hour is never timed.
  static const SampleStore store = [] {
    std::vector<uint8_t> screen(6912);
    for (size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint8_t>(i * 131 / 7);
    testing::SquareTape tape;
    // The two million spare samples cover the last pair, which may run past the hour, so the
    // appends do not reallocate a vector this large.
    tape.samples().reserve(kHourOfSamples + 2'000'000);
    tape.Silence(kStoreRate);
    // Only whole pairs are written, so the store ends somewhat past the hour; it is not trimmed
    // back to it.
    while (tape.samples().size() < kHourOfSamples) {
      tape.Block(testing::HeaderBody("benchmark ", 6912));
      tape.Block(testing::TapBody(0xFF, screen));
    }
    SampleStore s;
    s.WaveData = std::move(tape.samples());
    return s;
  }();
  return store;
}

// An untimed first Convert with only the threshold set yields the pulse list from which the
// trigger levels are chosen; the timed runs then use those levels with the given mode. The same
// list, folder and decoder state are handed to every iteration.
void RunConvert(benchmark::State& state, ConvertMode mode) {
  const SampleStore& store = HourLongTape();
  BlockList list;
  const BlockFolder folder = BlockFolder::Create().value();
  DecoderSettings settings;
  DecoderState decoder_state;
  ConvertInputs inputs{.Threshold = 140};
  const ConvertOutput measured = Convert(store, list, folder, settings, decoder_state, inputs);
  const TriggerLevels levels = ChooseTriggerLevels(measured.PulseList).value();
  settings.IgnoreLevel = levels.IgnoreLevel;
  inputs.TriggerLevel = levels.Slevel;
  inputs.Mode = mode;
  for (auto _ : state) {
    ConvertOutput output = Convert(store, list, folder, settings, decoder_state, inputs);
    benchmark::DoNotOptimize(output.PulseList.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(store.WaveData.size()));
  // Read after the last iteration, so it counts what the list holds at that point.
  state.counters["blocks"] = static_cast<double>(list.size());
}

void BM_ConvertMeasureHour(benchmark::State& state) { RunConvert(state, ConvertMode::MeasureOnly); }
void BM_ConvertDecodeHour(benchmark::State& state) { RunConvert(state, ConvertMode::Decode); }

// Times only the choosing of levels from the pulses of one untimed Convert, so its items are
// pulses, not samples.
void BM_ChooseTriggerLevelsHour(benchmark::State& state) {
  const SampleStore& store = HourLongTape();
  BlockList list;
  const BlockFolder folder = BlockFolder::Create().value();
  DecoderSettings settings;
  DecoderState decoder_state;
  const ConvertOutput measured =
      Convert(store, list, folder, settings, decoder_state, {.Threshold = 140});
  for (auto _ : state) benchmark::DoNotOptimize(ChooseTriggerLevels(measured.PulseList));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(measured.PulseList.size()));
}

BENCHMARK(BM_ConvertMeasureHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertDecodeHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseTriggerLevelsHour)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvandell

BENCHMARK_MAIN();
