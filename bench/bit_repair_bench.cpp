// Decoding an hour-long recording (22050 Hz 8-bit mono, Spectrum header and screen pairs) with
// every block sound, and the same hour with one wave of one data block worn down so that its
// block fails its checksum and is mended by the bit repair: the difference is what the repair
// costs (it must stay far under a second). The recordings are written once to $TMPDIR (or /tmp).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/sample_store.h"
#include "blocks/block_texts.h"
#include "session/session.h"
#include "tests/support/sound_files.h"
#include "tests/support/spectrum_signal.h"

namespace morvandell {
namespace {

constexpr int64_t kHourSamples = int64_t{60} * 60 * kStoreRate;
constexpr size_t kWornBlock = 40;   // the data block worn down
constexpr size_t kWornByte = 3000;  // its byte whose first bit's wave is worn
// Its wave loses its last samples and the one before them drops to just over the threshold:
// its pulse reads as a 0 close to the decision, beyond what nearby levels mend.
constexpr size_t kWornSamples = 4;
constexpr uint8_t kWornLevel = 150;

std::string PathOf(bool worn) {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") +
         (worn ? "/morvandell-bench-hour-one-worn-block.wav" : "/morvandell-bench-hour-sound.wav");
}

// The hour's samples (whole blocks, a little over the hour); with `worn`, the first high
// half-wave of one data byte of one block loses its last samples, so that its 1 bit reads as a
// 0 close to the decision.
std::vector<uint8_t> HourSamples(bool worn) {
  std::vector<uint8_t> screen(6912);
  for (size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint8_t>(i * 131 / 7);
  screen[kWornByte] = 0xFF;
  const std::vector<uint8_t> body = testing::TapBody(0xFF, screen);
  testing::SquareTape tape;
  tape.samples().reserve(static_cast<size_t>(kHourSamples) + 2'000'000);
  tape.Silence(kStoreRate);
  for (size_t block = 0; tape.samples().size() < static_cast<size_t>(kHourSamples); ++block) {
    tape.Block(testing::HeaderBody("benchmark ", 6912));
    if (!worn || block != kWornBlock) {
      tape.Block(body);
      continue;
    }
    tape.Pilot(testing::kDataPilotHalfWaves);
    tape.Sync();
    tape.Bits({body.begin(), body.begin() + kWornByte + 1});
    size_t at = tape.samples().size();
    tape.Bits({body.begin() + kWornByte + 1, body.end()});
    tape.Silence(kStoreRate);
    std::vector<uint8_t>& samples = tape.samples();
    while (samples[at] <= 128) ++at;
    size_t end = at;
    while (samples[end] > 128) ++end;
    std::fill(samples.begin() + static_cast<std::ptrdiff_t>(end - kWornSamples),
              samples.begin() + static_cast<std::ptrdiff_t>(end), uint8_t{128});
    samples[end - kWornSamples - 1] = kWornLevel;
  }
  return std::move(tape.samples());
}

const std::string& Recording(bool worn) {
  static const std::string paths[2] = {PathOf(false), PathOf(true)};
  const std::string& path = paths[worn];
  if (!std::filesystem::exists(path)) {
    const std::vector<uint8_t> samples = HourSamples(worn);
    std::vector<uint8_t> file =
        audio_test::WavHeader(1, kStoreRate, 8, static_cast<uint32_t>(samples.size()));
    file.insert(file.end(), samples.begin(), samples.end());
    audio_test::WriteBytes(path, file);
  }
  return path;
}

void BM_DecodeHour(benchmark::State& state) {
  const bool worn = state.range(0) != 0;
  Session session;
  if (!session.Load(Recording(worn))) {
    state.SkipWithError("cannot load the recording");
    return;
  }
  size_t repaired = 0;
  size_t bad = 0;
  for (auto _ : state) {
    const Result<DecodeReport> report = session.Decode({});
    if (!report) {
      state.SkipWithError("the decoding failed");
      return;
    }
    repaired = bad = 0;
    for (const BlockEntry& entry : session.Blocks()) {
      repaired += entry.RepairedBits.has_value();
      bad += entry.Check == BlockCheck::Bad;
    }
  }
  state.counters["repaired"] = static_cast<double>(repaired);
  state.counters["bad"] = static_cast<double>(bad);
}
BENCHMARK(BM_DecodeHour)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace morvandell

BENCHMARK_MAIN();
