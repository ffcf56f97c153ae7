// The whole decoding path of `morvandell-cli decode` (load, threshold, levels, Convert, TZX
// image) beside a bare libsndfile read of the same file, so that every figure is a ratio:
//   tape35: 35 minutes of 44.1 kHz 16-bit stereo (369 MB), decode at most 5x the read;
//   tape25: 25 minutes of 22050 Hz 8-bit mono (33 MB);
//   hour:   an hour of 44.1 kHz 16-bit stereo (635 MB, shared with load_bench), the load alone
//           at most 1.5x the read.
// The recordings are Spectrum header and screen pairs, written once to $TMPDIR (or /tmp) and
// kept for later runs. The ratios of CPU times are printed after the table.
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "audio/sample_store.h"
#include "audio/wav_reader.h"
#include "bench/bare_read.h"
#include "cli/recording_decode.h"
#include "tests/support/spectrum_signal.h"

namespace morvandell {
namespace {

struct Recording {
  const char* name;
  const char* file;
  int minutes;
  int rate;  // 22050: 8-bit mono; 44100: 16-bit stereo with a weaker right channel
};

constexpr Recording kTape35{"tape35", "morvandell-bench-35min-44k-16bit-stereo.wav", 35, 44100};
constexpr Recording kTape25{"tape25", "morvandell-bench-25min-22k-8bit-mono.wav", 25, 22050};
// Not a tape: the same square waves load_bench writes, read by both programs from one file.
constexpr Recording kHour{"hour", "morvandell-bench-60min-44k-16bit-stereo.wav", 60, 44100};

std::string PathOf(const Recording& recording) {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/" + recording.file;
}

// Header and screen pairs at 22050 per second, each block followed by a second of silence.
std::vector<uint8_t> SpectrumSamples(size_t count) {
  std::vector<uint8_t> screen(6912);
  for (size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint8_t>(i * 131 / 7);
  testing::SquareTape tape;
  tape.samples().reserve(count + 2'000'000);
  tape.Silence(kStoreRate);
  while (tape.samples().size() < count) {
    tape.Block(testing::HeaderBody("benchmark ", 6912));
    tape.Block(testing::TapBody(0xFF, screen));
  }
  tape.samples().resize(count);
  return std::move(tape.samples());
}

// load_bench's hour: square waves of two pulse lengths on the left, a quarter of them right.
void HourFrame(int64_t t, short* frame) {
  const int half_period = (t / 44100) % 2 ? 11 : 22;
  frame[0] = (t / half_period) % 2 ? 12000 : -12000;
  frame[1] = static_cast<short>(frame[0] / 4);
}

bool WriteRecording(const Recording& recording, const std::string& path) {
  const std::string partial = path + ".part";
  const int64_t frames = int64_t{recording.minutes} * 60 * recording.rate;
  const bool stereo = recording.rate != kStoreRate;
  SF_INFO info{};
  info.samplerate = recording.rate;
  info.channels = stereo ? 2 : 1;
  info.format = SF_FORMAT_WAV | (stereo ? SF_FORMAT_PCM_16 : SF_FORMAT_PCM_U8);
  const bool tape = &recording != &kHour;
  const std::vector<uint8_t> samples =
      tape ? SpectrumSamples(static_cast<size_t>(frames * kStoreRate / recording.rate))
           : std::vector<uint8_t>();
  SNDFILE* file = sf_open(partial.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  constexpr int64_t kChunk = 1 << 14;
  std::vector<short> chunk(static_cast<size_t>(kChunk) * 2);
  bool ok = true;
  for (int64_t done = 0; ok && done < frames; done += kChunk) {
    const int64_t n = std::min(kChunk, frames - done);
    for (int64_t f = 0; f < n; ++f) {
      const int64_t t = done + f;
      short* frame = &chunk[static_cast<size_t>(stereo ? 2 * f : f)];
      if (!tape) {
        HourFrame(t, frame);
        continue;
      }
      // Each 22050 Hz sample held for rate / 22050 frames, widened to 16 bits.
      const auto level = static_cast<short>(
          (samples[static_cast<size_t>(t * kStoreRate / recording.rate)] - 128) * 256);
      frame[0] = level;
      if (stereo) frame[1] = static_cast<short>(level / 4);
    }
    ok = sf_writef_short(file, chunk.data(), n) == n;
  }
  ok = sf_close(file) == 0 && ok;
  std::error_code error;
  if (ok) std::filesystem::rename(partial, path, error);
  return ok && !error;
}

// The recording's path, written on first use; empty when it cannot be written.
std::string Prepared(const Recording& recording) {
  const std::string path = PathOf(recording);
  std::error_code error;
  if (std::filesystem::exists(path, error)) return path;
  return WriteRecording(recording, path) ? path : std::string();
}

void SetPeakMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_BareRead(benchmark::State& state, const Recording* recording) {
  const std::string path = Prepared(*recording);
  if (path.empty()) return state.SkipWithError("cannot write the recording");
  bench::BareReadEachIteration(state, path);
}

void BM_Load(benchmark::State& state, const Recording* recording) {
  const std::string path = Prepared(*recording);
  if (path.empty()) return state.SkipWithError("cannot write the recording");
  for (auto _ : state) {
    SampleStore store;
    const Status loaded = LoadSamples(path, store);
    if (!loaded) return state.SkipWithError(loaded.error().message.c_str());
    benchmark::DoNotOptimize(store.WaveData.data());
  }
  SetPeakMemory(state);
}

// What `morvandell-cli decode FILE -o FILE.tzx` does between parsing and printing.
void BM_Decode(benchmark::State& state, const Recording* recording) {
  const std::string path = Prepared(*recording);
  if (path.empty()) return state.SkipWithError("cannot write the recording");
  cli::DecodeOptions options;
  options.inputs = {path};
  const std::string image = PathOf(*recording) + ".tzx";
  const cli::DecoderChoice decoder{FindFamilyByName(options.family), nullptr};
  size_t blocks = 0;
  for (auto _ : state) {
    Session session;  // a single decode: fresh memory, as the CLI has it
    cli::DecodedRecording decoded = cli::DecodeRecording(options, decoder, path, session);
    if (!decoded.ok()) return state.SkipWithError(decoded.error.c_str());
    Warnings warnings;
    if (const Status written = session.ExportImage(image, warnings); !written)
      return state.SkipWithError(written.error().message.c_str());
    blocks = session.BlocksWithFiles().size();
  }
  state.counters["blocks"] = static_cast<double>(blocks);
  SetPeakMemory(state);
  std::filesystem::remove(image);
}

// Prints the table as usual, then each decode and load beside the bare read of its file.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With --benchmark_repetitions the median stands for the benchmark.
    for (const Run& run : runs)
      if (!run.error_occurred &&
          (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
        cpu_[run.run_name.function_name] = run.GetAdjustedCPUTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Recording* recording : {&kTape35, &kTape25, &kHour}) {
      const auto read = cpu_.find(std::string("BM_BareRead/") + recording->name);
      if (read == cpu_.end() || read->second <= 0) continue;
      for (const char* step : {"BM_Decode/", "BM_Load/"}) {
        const auto timed = cpu_.find(step + std::string(recording->name));
        if (timed == cpu_.end()) continue;
        std::printf("%s: %.2fx the bare read (CPU)\n", timed->first.c_str(),
                    timed->second / read->second);
      }
    }
  }

 private:
  std::map<std::string, double> cpu_;
};

}  // namespace
}  // namespace morvandell

int main(int argc, char** argv) {
  using namespace morvandell;
  for (const Recording* recording : {&kTape35, &kTape25}) {
    benchmark::RegisterBenchmark((std::string("BM_BareRead/") + recording->name).c_str(),
                                 BM_BareRead, recording)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_Decode/") + recording->name).c_str(), BM_Decode,
                                 recording)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("BM_BareRead/hour", BM_BareRead, &kHour)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_Load/hour", BM_Load, &kHour)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
