// Fuzzes the load path: the input is loaded as a recording twice, as a sound file (any format
// libsndfile recognises by its content) and as headerless RAW. Whatever loads must save as WAV
// and load again to exactly the same samples.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/wav_reader.h"
#include "audio/wav_writer.h"
#include "tests/support/sound_files.h"

namespace {

using morvandell::SampleStore;
using morvandell::audio_test::ScratchDir;

void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "load fuzzer: %s: %s\n", what, detail.c_str());
  std::abort();
}

void LoadSaveReload(const ScratchDir& folder, const std::string& input, bool raw) {
  SampleStore store;
  if (!morvandell::LoadSamples(input, store)) return;
  if (store.WaveData.size() < 2 || store.WorkingRate != morvandell::kStoreRate)
    Fail("a load succeeded without a recording", input);
  if (morvandell::StatusText(store.Info, raw).empty()) Fail("no status text", input);

  const std::string saved = folder / "saved.wav";
  if (const auto written = morvandell::Save_Wav(store.WaveData, saved); !written)
    Fail("cannot save the loaded recording", written.error().message);
  SampleStore reloaded;
  if (const auto loaded = morvandell::LoadSamples(saved, reloaded); !loaded)
    Fail("cannot load the saved recording", loaded.error().message);
  if (reloaded.WaveData != store.WaveData) Fail("saved samples differ from the loaded ones", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchDir folder;  // under $TMPDIR, removed when the fuzzer ends
  if (folder.path().empty()) std::abort();
  const std::vector<uint8_t> bytes(data, data + size);
  for (const bool raw : {false, true}) {
    const std::string input = folder / (raw ? "input.raw" : "input.wav");
    morvandell::audio_test::WriteBytes(input, bytes);
    LoadSaveReload(folder, input, raw);
  }
  return 0;
}
