// Loading an hour of 44.1 kHz 16-bit stereo (635 MB) into the store, side by side with a bare
// libsndfile read of the same file: the load should cost at most 1.5 times the bare read.
// The recording is written once to $TMPDIR (or /tmp) and kept for later runs.
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/sample_store.h"
#include "audio/wav_reader.h"
#include "bench/bare_read.h"

namespace {

constexpr int kRate = 44100;
constexpr int64_t kFrames = int64_t{60} * 60 * kRate;
constexpr sf_count_t kChunkFrames = 1 << 14;

std::string RecordingPath() {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/morvandell-bench-60min-44k-16bit-stereo.wav";
}

// A tape-like signal: square waves of two pulse lengths on the left, a weaker echo of them on
// the right, so that the load has to weigh both channels.
bool WriteRecording(const std::string& path) {
  const std::string partial = path + ".part";
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(partial.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  std::vector<short> chunk(static_cast<size_t>(kChunkFrames) * 2);
  bool ok = true;
  for (int64_t done = 0; ok && done < kFrames; done += kChunkFrames) {
    const sf_count_t n = std::min<int64_t>(kChunkFrames, kFrames - done);
    for (sf_count_t f = 0; f < n; ++f) {
      const int64_t t = done + f;
      const int half_period = (t / 44100) % 2 ? 11 : 22;
      const short level = (t / half_period) % 2 ? 12000 : -12000;
      chunk[static_cast<size_t>(2 * f)] = level;
      chunk[static_cast<size_t>(2 * f + 1)] = static_cast<short>(level / 4);
    }
    ok = sf_writef_short(file, chunk.data(), n) == n;
  }
  ok = sf_close(file) == 0 && ok;
  std::error_code error;
  if (ok) std::filesystem::rename(partial, path, error);
  return ok && !error;
}

const std::string& Recording() {
  static const std::string path = [] {
    const std::string p = RecordingPath();
    std::error_code error;
    if (!std::filesystem::exists(p, error) && !WriteRecording(p)) return std::string();
    return p;
  }();
  return path;
}

void SetCounters(benchmark::State& state) {
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(kFrames) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_BareReadShort(benchmark::State& state) {
  if (Recording().empty()) return state.SkipWithError("cannot write the recording");
  morvandell::bench::BareReadEachIteration(state, Recording());
  SetCounters(state);
}

void BM_LoadSamples(benchmark::State& state) {
  if (Recording().empty()) return state.SkipWithError("cannot write the recording");
  for (auto _ : state) {
    morvandell::SampleStore store;
    const morvandell::Status loaded = morvandell::LoadSamples(Recording(), store);
    if (!loaded) return state.SkipWithError(loaded.error().message.c_str());
    state.counters["store_MB"] = static_cast<double>(store.WaveData.size()) / (1024.0 * 1024.0);
    benchmark::DoNotOptimize(store.WaveData.data());
  }
  SetCounters(state);
}

BENCHMARK(BM_BareReadShort)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_LoadSamples)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
