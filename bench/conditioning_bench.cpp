// The decoding of a 60-minute Spectrum recording as the command line runs it once the levels are
// known: Convert with per-block repair, then the conditioning of the failed stretches. On a clean
// recording the repair and the conditioning must cost nothing; on a worn one (hum over some
// blocks, which the repair tries and fails, then the conditioned copy decodes) the whole must
// stay within seconds. Also the conditioned copy of the whole hour on its own.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "decoder/conditioned_decode.h"
#include "decoder/conditioning.h"
#include "decoder/level_chooser.h"
#include "tests/support/spectrum_signal.h"

namespace morvandell {
namespace {

constexpr size_t kHourOfSamples = size_t{60} * 60 * kStoreRate;
constexpr size_t kHummedBlockEvery = 40;  // one data block in this many carries hum

// Header and 6912-byte screen pairs at half level, each followed by a second of silence, for an
// hour; with `hum`, every kHummedBlockEvery-th screen has 50 Hz hum and a shift over its waves.
SampleStore HourLongTape(bool hum) {
  std::vector<uint8_t> screen(6912);
  for (size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint8_t>(i * 131 / 7);
  testing::SquareTape tape(50);
  tape.samples().reserve(kHourOfSamples + 2'000'000);
  tape.Silence(kStoreRate);
  for (size_t pair = 0; tape.samples().size() < kHourOfSamples; ++pair) {
    tape.Block(testing::HeaderBody("benchmark ", 6912));
    const size_t start = tape.samples().size();
    tape.Block(testing::TapBody(0xFF, screen));
    if (!hum || pair % kHummedBlockEvery != 0) continue;
    std::vector<uint8_t>& s = tape.samples();
    for (size_t i = start; i + kStoreRate < s.size(); ++i) {
      const double v = s[i] + 30 + 50 * std::sin(2 * std::numbers::pi * 50 * i / kStoreRate);
      s[i] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    }
  }
  SampleStore store;
  store.WaveData = std::move(tape.samples());
  return store;
}

const SampleStore& Tape(bool hum) {
  static const SampleStore clean = HourLongTape(false);
  static const SampleStore worn = HourLongTape(true);
  return hum ? worn : clean;
}

void DecodeHour(benchmark::State& state, bool hum) {
  const SampleStore& store = Tape(hum);
  BlockList list;
  const BlockFolder folder = BlockFolder::Create().value();
  DecoderSettings settings;
  ConvertInputs inputs{.Mode = ConvertMode::Decode, .Threshold = 140, .RepairBadBlocks = true};
  // The levels of the clean recording: the hum is only over some blocks.
  const TriggerLevels levels =
      ChooseTriggerLevels(MeasureRun(Tape(false), settings, inputs).Pulses.PulseList).value();
  settings.IgnoreLevel = levels.IgnoreLevel;
  inputs.TriggerLevel = levels.Slevel;
  int replaced = 0;
  for (auto _ : state) {
    DecoderState decoder_state;
    (void)Convert(store, list, folder, settings, decoder_state, inputs);
    replaced = ConditionBadStretches(store, settings, inputs, ConditionMode::Auto, list, folder)
                   .stretches_replaced;
  }
  int ok = 0;
  int bad = 0;
  for (const BlockEntry& entry : list) {
    ok += entry.Check == BlockCheck::Ok;
    bad += entry.Check == BlockCheck::Bad;
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(store.WaveData.size()));
  state.counters["ok"] = ok;
  state.counters["bad"] = bad;
  state.counters["conditioned"] = replaced;
}

void BM_DecodeCleanHourWithRepairAndConditioning(benchmark::State& state) {
  DecodeHour(state, false);
}
void BM_DecodeHummedHourWithRepairAndConditioning(benchmark::State& state) {
  DecodeHour(state, true);
}

void BM_ConditionedCopyHour(benchmark::State& state) {
  const SampleStore& store = Tape(false);
  for (auto _ : state) benchmark::DoNotOptimize(ConditionedCopy(store.WaveData).data());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(store.WaveData.size()));
}

BENCHMARK(BM_DecodeCleanHourWithRepairAndConditioning)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeHummedHourWithRepairAndConditioning)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConditionedCopyHour)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvandell

BENCHMARK_MAIN();
