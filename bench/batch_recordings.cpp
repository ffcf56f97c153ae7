// Writes COUNT five-minute Spectrum recordings (header and 6912-byte screen pairs, each block
// followed by a second of silence) into FOLDER, for timing `morvandell-cli decode --out-dir`.
// Usage: batch_recordings FOLDER COUNT
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/sample_store.h"
#include "audio/wav_writer.h"
#include "tests/support/spectrum_signal.h"

int main(int argc, char** argv) {
  using namespace morvandell;
  if (argc != 3) {
    std::fputs("usage: batch_recordings FOLDER COUNT\n", stderr);
    return 1;
  }
  const std::string folder = argv[1];
  const int count = std::atoi(argv[2]);
  constexpr size_t kFiveMinutes = size_t{5} * 60 * kStoreRate;
  std::filesystem::create_directories(folder);
  for (int n = 0; n < count; ++n) {
    // Each recording's screen differs, so no two images are alike.
    std::vector<uint8_t> screen(6912);
    for (size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint8_t>(i * 131 / 7 + n);
    testing::SquareTape tape;
    tape.Silence(kStoreRate);
    while (tape.samples().size() < kFiveMinutes) {
      tape.Block(testing::HeaderBody("batchbench", 6912));
      tape.Block(testing::TapBody(0xFF, screen));
    }
    char name[32];
    std::snprintf(name, sizeof name, "/tape%03d.wav", n);
    if (const Status saved = Save_Wav(tape.samples(), folder + name); !saved) {
      std::fprintf(stderr, "%s\n", saved.error().message.c_str());
      return 1;
    }
  }
  return 0;
}
