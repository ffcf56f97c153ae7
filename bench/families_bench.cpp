// Decoding rate of every tape family, of both ZX81 decoders and of the TO7 tape decoder on
// 10-minute recordings, beside the Spectrum path on the same signal: each should decode as many
// samples per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "audio/sample_store.h"
#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "decoder/convert.h"
#include "decoder/tape_families.h"

namespace morvandell {
namespace {

constexpr size_t kTenMinutes = 10 * 60 * kStoreRate;
constexpr uint8_t kHigh = 200;
constexpr uint8_t kLow = 60;
constexpr int32_t kTriggerLevel = 1500;  // short waves sum to 1000, long ones to 2000
constexpr int32_t kThreshold = 140;

void Wave(std::vector<uint8_t>& samples, int half_length) {
  samples.insert(samples.end(), half_length, kHigh);
  samples.insert(samples.end(), half_length, kLow);
}

// The selection "Select All." makes: sample 0 and the last lie outside.
SampleSelection AllOf(const SampleStore& store) { return {1, store.HighestIndex() - 1}; }

// Blocks of about five seconds of random bits (a 0 a wave of 10 samples, a 1 of 20) behind a
// pilot, half a second of silence after each.
SampleStore WaveTape() {
  std::mt19937 random(7);
  SampleStore store;
  store.WaveData.clear();
  store.WaveData.reserve(kTenMinutes + kStoreRate * 6);
  while (store.WaveData.size() < kTenMinutes) {
    store.WaveData.insert(store.WaveData.end(), kStoreRate / 2, kSilenceLevel);
    for (int i = 0; i < 2000; ++i) Wave(store.WaveData, 10);
    Wave(store.WaveData, 5);
    for (int bit = 0; bit < 7000; ++bit) Wave(store.WaveData, random() & 1 ? 10 : 5);
  }
  store.WaveData.push_back(kSilenceLevel);
  return store;
}

// ZX81 bits: trains of 4 or 9 pulses, 3 samples high and 4 low, and a pause after each
// train, longer after a 1 so that both ZX81 decoders read bits.
SampleStore Zx81Tape() {
  std::mt19937 random(11);
  SampleStore store;
  store.WaveData.assign(kStoreRate, kSilenceLevel);
  store.WaveData.reserve(kTenMinutes + kStoreRate);
  while (store.WaveData.size() < kTenMinutes) {
    const bool one = random() & 1;
    for (int pulse = 0; pulse < (one ? 9 : 4); ++pulse) {
      store.WaveData.insert(store.WaveData.end(), 3, kHigh);
      store.WaveData.insert(store.WaveData.end(), 4, kSilenceLevel);
    }
    store.WaveData.insert(store.WaveData.end(), one ? 70 : 30, kSilenceLevel);
  }
  store.WaveData.push_back(kSilenceLevel);
  return store;
}

// A TO7 tape as the machine records it: random bytes framed by start and stop bits, each bit
// five periods of 4500 Hz (0) or seven of 6300 Hz (1), a square wave at the working rate.
SampleStore To7Tape() {
  std::mt19937 random(13);
  SampleStore store;
  store.WaveData.clear();
  store.WaveData.reserve(kTenMinutes + kStoreRate);
  double end = 0;
  const auto period = [&](double hz) {
    const double half = end + kStoreRate / hz / 2;
    end += kStoreRate / hz;
    while (static_cast<double>(store.WaveData.size()) < end)
      store.WaveData.push_back(static_cast<double>(store.WaveData.size()) < half ? kLow : kHigh);
  };
  const auto bit = [&](unsigned b) {
    for (int i = 0; i < (b ? 7 : 5); ++i) period(b ? 6300 : 4500);
  };
  while (store.WaveData.size() < kTenMinutes) {
    const unsigned byte = random() & 0xFF;
    bit(0);
    for (int b = 0; b < 8; ++b) bit((byte >> b) & 1);
    bit(1);
    bit(1);
  }
  store.WaveData.push_back(kSilenceLevel);
  return store;
}

// A decoding run of `family` on the selection (the Spectrum path: on the whole recording).
void BM_DecodeFamily(benchmark::State& state) {
  const auto family = static_cast<FamilyCode>(state.range(0));
  const SampleStore store = WaveTape();
  const BlockFolder folder = BlockFolder::Create().value();
  BlockList list;
  DecoderSettings settings;
  DecoderState decoder_state;
  const ConvertInputs inputs{
      .Mode = ConvertMode::Decode,
      .TriggerLevel = kTriggerLevel,
      .Threshold = kThreshold,
      .Selection = family == FamilyCode::Spectrum ? std::nullopt : std::optional(AllOf(store)),
      .Family = family};
  for (auto _ : state) {
    const ConvertOutput output = Convert(store, list, folder, settings, decoder_state, inputs);
    benchmark::DoNotOptimize(output.PulseList.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(store.WaveData.size()));
  state.counters["blocks"] = static_cast<double>(list.size());
}
BENCHMARK(BM_DecodeFamily)
    ->ArgName("family")
    ->Arg(static_cast<int64_t>(FamilyCode::Spectrum))
    ->Arg(static_cast<int64_t>(FamilyCode::Raw))
    ->Arg(static_cast<int64_t>(FamilyCode::To7))
    ->Arg(static_cast<int64_t>(FamilyCode::Cpc))
    ->Arg(static_cast<int64_t>(FamilyCode::Zxlr8))
    ->Arg(static_cast<int64_t>(FamilyCode::FiveBits))
    ->Arg(static_cast<int64_t>(FamilyCode::BasiCode))
    ->Unit(benchmark::kMillisecond);

template <const ProgramDecoder& Decoder, SampleStore (*MakeTape)()>
void BM_DecodeWhole(benchmark::State& state) {
  const SampleStore store = MakeTape();
  const SampleSelection selection = AllOf(store);
  const BlockFolder folder = BlockFolder::Create().value();
  BlockList list;
  for (auto _ : state)
    benchmark::DoNotOptimize(Decoder.Decode(store, selection, kThreshold, list, folder).ok());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(store.WaveData.size()));
}
BENCHMARK(BM_DecodeWhole<kZx81PulseCountDecoder, Zx81Tape>)
    ->Name("BM_ConvertZX81")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeWhole<kZx81PauseDecoder, Zx81Tape>)
    ->Name("BM_ConvertZX812")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeWhole<kTo7TapeDecoder, To7Tape>)
    ->Name("BM_ConvertTo7K7")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvandell

BENCHMARK_MAIN();
