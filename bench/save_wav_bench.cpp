// "Save Wav as ..." on an hour-long recording (79 M samples): the WAV file written beside the old
// one and flushed to the disk, unheard (listened:0, as the command line saves) and reporting to
// a progress that listens (listened:1, as the window saves). The file goes to $TMPDIR (or /tmp)
// and is removed at the end.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/sample_store.h"
#include "audio/wav_writer.h"
#include "common/progress.h"

namespace morvandell {
namespace {

constexpr size_t kOneHour = size_t{60} * 60 * kStoreRate;

void BM_SaveWavHour(benchmark::State& state) {
  std::vector<uint8_t> samples(kOneHour);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 10) % 2 ? 200 : 56;
  const char* tmp = std::getenv("TMPDIR");
  const std::string path =
      std::string(tmp && *tmp ? tmp : "/tmp") + "/morvandell-bench-save-hour.wav";
  int reports = 0;
  const Progress progress =
      state.range(0) ? Progress([&](double) { return ++reports > 0; }) : Progress();
  for (auto _ : state) {
    if (const Status saved = Save_Wav(samples, path, progress); !saved)
      return state.SkipWithError(saved.error().message.c_str());
  }
  state.counters["reports"] =
      static_cast<double>(reports) / static_cast<double>(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(samples.size()));
  std::filesystem::remove(path);
}

BENCHMARK(BM_SaveWavHour)->ArgName("listened")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvandell

BENCHMARK_MAIN();
