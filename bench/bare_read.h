// The reference the load is measured against: a bare libsndfile read of a whole file, 16-bit
// samples into one reused buffer, with nothing done to them.
#pragma once

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

namespace morvandell::bench {

// Reads the file at `path` from start to end once per iteration of `state`, in chunks of 16384
// stereo frames; skips the benchmark with an error when the file cannot be opened.
inline void BareReadEachIteration(benchmark::State& state, const std::string& path) {
  constexpr sf_count_t kChunkFrames = 1 << 14;
  std::vector<short> buffer(static_cast<size_t>(kChunkFrames) * 2);
  for (auto _ : state) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return state.SkipWithError("cannot open the recording");
    int64_t frames = 0;
    for (sf_count_t n; (n = sf_readf_short(file, buffer.data(), kChunkFrames)) > 0;) {
      frames += n;
      benchmark::DoNotOptimize(buffer.data());
    }
    sf_close(file);
    benchmark::DoNotOptimize(frames);
  }
}

}  // namespace morvandell::bench
