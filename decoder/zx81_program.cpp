// The ZX81 decoder run frame and the program entry.
#include "decoder/zx81_program.h"

#include <algorithm>

#include "decoder/zx81_system_variables.h"
#include "machines/zx81_char.h"

namespace morvandell {
namespace {

constexpr int64_t kLowestThreshold = 0;
constexpr int64_t kHighestThreshold = 255;
constexpr uint8_t kLastNameCharacterAbove = 63;  // inverse-video bit of the name's end
// PackZX81Bits adds one more 0 byte whenever the packed byte count is not a multiple of this.
constexpr size_t kBytesPerPaddingGroup = 8;
constexpr std::string_view kProgramKey = "DTA1";

// The list shows one byte less than the packed program holds, name included.
BlockEntry ProgramEntry(size_t array_size, int64_t first_sample, int64_t last_sample) {
  BlockEntry entry = MakeDataEntry(std::string(kProgramKey), FamilyCode::Zx81Program);
  entry.ByteCount = static_cast<int64_t>(array_size) - 1;
  entry.FirstSample = first_sample;
  entry.LastSample = last_sample;
  return entry;
}

}  // namespace

std::vector<uint8_t> PackZX81Bits(std::span<const uint8_t> bits) {
  // The bit count is rounded up to whole bytes. For example, 17 bits give 3 bytes, and because 3
  // is not a multiple of 8, a fourth 0 byte follows; 64 bits give exactly 8 bytes and no extra.
  const size_t byte_count = (bits.size() + 7) / 8;
  const bool extra_zero = byte_count % kBytesPerPaddingGroup != 0;
  std::vector<uint8_t> program(byte_count + (extra_zero ? 1 : 0), 0);
  for (size_t i = 0; i < bits.size(); ++i)
    if (bits[i]) program[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
  return program;
}

std::string SplitZX81Name(std::vector<uint8_t>& program) {
  if (program.empty() || program.front() == 0) return {};
  std::string name;
  for (size_t i = 0; i < program.size(); ++i) {
    name += ZX81_Char(program[i]);
    if (program[i] > kLastNameCharacterAbove) {
      // The name bytes, ending character included, are removed so that the program then starts at
      // VERSN for the system-variable check.
      program.erase(program.begin(), program.begin() + static_cast<ptrdiff_t>(i + 1));
      break;
    }
  }
  return name + ".p";
}

Status RunZx81Decoder(const SampleStore& store, const SampleSelection& selection, int64_t azimut,
                      BlockList& list, const BlockFolder& folder, Zx81BitReader read_bits) {
  // A missing end leaves both the list and the block files as they were.
  if (!selection.Start || !selection.End) return {};
  list.Clear();
  // Block files of an earlier decoding must not outlive the list that named them.
  Status status = folder.Kill_Tmp_files();

  const int64_t start = std::max<int64_t>(*selection.Start, 0);
  const int64_t limit = std::min<int64_t>(*selection.End, store.HighestIndex());
  // The status of clearing the files is still returned here, and the list stays empty.
  if (*selection.End < *selection.Start || start > limit) return status;

  // For example, an azimut of 300 becomes threshold 255, and -5 becomes 0.
  const auto threshold =
      static_cast<uint8_t>(std::clamp(azimut, kLowestThreshold, kHighestThreshold));
  Zx81PulseScan scan(store.WaveData, start, limit, threshold);
  std::vector<uint8_t> program = PackZX81Bits(read_bits(scan));

  // The entry is sized before the name is split off, so its byte count still includes the name's
  // bytes.
  BlockEntry& entry = list.Append(ProgramEntry(program.size(), start, limit));
  entry.Name = SplitZX81Name(program);
  entry.Check = CheckZx81SystemVariables(program);
  Status written = folder.Write(kProgramKey, program);
  // A failure to clear old files takes precedence over the write's result, though the write is
  // still attempted.
  return status.ok() ? written : status;
}

}  // namespace morvandell
