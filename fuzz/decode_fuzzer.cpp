// Fuzzes the decoder as `morvandell-cli decode` runs it: the first bytes of the input choose the
// options (family, threshold, method, levels, range, byte offset, output kind) and the rest are
// the recording, unsigned 8-bit samples at 22050 per second written as a RAW file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "tests/support/sound_files.h"

namespace {

using morvandell::audio_test::ScratchDir;

// The option bytes in front of the samples.
struct OptionBytes {
  uint8_t family;
  uint8_t threshold;
  uint8_t method;
  uint8_t trigger_low, trigger_high;
  uint8_t ignore_low, ignore_high;
  uint8_t flags;
  uint8_t byte_start;
  uint8_t range_start_low, range_start_high;
  uint8_t range_length_low, range_length_high;
};

// Bits of OptionBytes::flags.
constexpr uint8_t kAutoThreshold = 1;
constexpr uint8_t kAutoTrigger = 2;
constexpr uint8_t kAutoIgnore = 4;
constexpr uint8_t kWithRange = 8;
constexpr int kOutputShift = 4;  // bits 4-6: the output kind
constexpr uint8_t kJson = 128;

constexpr const char* kFamilies[] = {"spectrum", "raw",      "to7",  "cpc",        "zxlr8",
                                     "5bips",    "basicode", "zx81", "zx81-pause", "to7-k7"};
constexpr const char* kMethods[] = {"surfaces", "level", "rms"};
// The outputs: an image, the single block as a .p/.bin/.k7 file, or every block file in a folder.
constexpr const char* kOutputs[] = {"image.tzx", "image.tap", "image.cdt", "program.p",
                                    "block.bin", "tape.k7",   "",          "blocks"};

int Word(uint8_t low, uint8_t high) { return low | (high << 8); }

std::vector<std::string> Arguments(const OptionBytes& o, const std::string& input,
                                   const ScratchDir& folder) {
  std::vector<std::string> args{input, "--family", kFamilies[o.family % std::size(kFamilies)],
                                "--method", kMethods[o.method % std::size(kMethods)]};
  args.insert(args.end(),
              {"--threshold", o.flags & kAutoThreshold ? "auto" : std::to_string(o.threshold)});
  args.insert(args.end(), {"--trigger", o.flags & kAutoTrigger
                                            ? "auto"
                                            : std::to_string(Word(o.trigger_low, o.trigger_high))});
  args.insert(args.end(),
              {"--ignore",
               o.flags & kAutoIgnore ? "auto" : std::to_string(Word(o.ignore_low, o.ignore_high))});
  args.insert(args.end(), {"--byte-start", std::to_string(o.byte_start % 8)});
  if (o.flags & kWithRange) {
    const int start = Word(o.range_start_low, o.range_start_high);
    const int end = start + 1 + Word(o.range_length_low, o.range_length_high);
    args.insert(args.end(), {"--range", std::to_string(start) + ":" + std::to_string(end)});
  }
  const std::string output = kOutputs[(o.flags >> kOutputShift) & 7];
  if (output == "blocks")
    args.insert(args.end(), {"--blocks", folder / output});
  else if (!output.empty())
    args.insert(args.end(), {"-o", folder / output});
  if (o.flags & kJson) args.push_back("--json");
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchDir folder;  // under $TMPDIR, removed when the fuzzer ends
  if (folder.path().empty()) std::abort();
  OptionBytes options;
  if (size < sizeof options) return 0;
  std::memcpy(&options, data, sizeof options);
  const std::string input = folder / "recording.raw";
  morvandell::audio_test::WriteBytes(input, {data + sizeof options, data + size});
  morvandell::cli::RunDecode(Arguments(options, input, folder));
  std::error_code ignored;
  std::filesystem::remove_all(folder / "blocks", ignored);
  return 0;
}
