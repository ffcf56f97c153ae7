// Make_TAP and Make_TZX over a list of 1,000 blocks (header and data pairs, as a Spectrum tape
// has them, with a silence after each), block files read from the block folder, image written
// atomically. Reports the image bytes written per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "blocks/tap_writer.h"
#include "blocks/tzx_writer.h"
#include "common/atomic_file.h"

namespace morvandell {
namespace {

constexpr int kBlocks = 1000;
constexpr size_t kHeaderBytes = 19;
constexpr size_t kScreenBytes = 6914;  // flag, 6912 bytes of screen, checksum

struct Tape {
  BlockFolder blocks = BlockFolder::Create().value();
  BlockFolder out = BlockFolder::Create().value();
  BlockList list;

  Tape() {
    for (int i = 0; i < kBlocks; ++i) {
      const std::string key = "DTA" + std::to_string(i);
      std::vector<uint8_t> bytes(i % 2 == 0 ? kHeaderBytes : kScreenBytes);
      for (size_t j = 0; j < bytes.size(); ++j) bytes[j] = static_cast<uint8_t>(i + j);
      if (!blocks.Write(key, bytes).ok()) std::abort();
      list.Append(MakeDataEntry(key, FamilyCode::Spectrum));
      list.Append(MakeDecoderSilence(22050, list.size() + 1));
    }
  }
};

// The image built and written as the save command does it.
template <Result<TapeImage> (*Make)(const BlockList&, const BlockSource&)>
void BM_WriteImage(benchmark::State& state) {
  const Tape tape;
  const std::string target = tape.out.Path() + "/tape.img";
  for (auto _ : state) {
    const Result<TapeImage> image = Make(tape.list, tape.blocks);
    if (!image.ok()) {
      state.SkipWithError(image.error().message.c_str());
      break;
    }
    if (const Status written = WriteFileAtomically(target, image.value().bytes); !written.ok()) {
      state.SkipWithError(written.error().message.c_str());
      break;
    }
  }
  const int64_t image_bytes = static_cast<int64_t>(ReadWholeFile(target).value().size());
  state.SetBytesProcessed(state.iterations() * image_bytes);
  state.counters["image_bytes"] = static_cast<double>(image_bytes);
}

BENCHMARK(BM_WriteImage<Make_TAP>)
    ->Name("Make_TAP/1000_blocks")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteImage<Make_TZX>)
    ->Name("Make_TZX/1000_blocks")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvandell

BENCHMARK_MAIN();
