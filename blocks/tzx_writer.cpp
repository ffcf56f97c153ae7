// The TZX writer: one small function per block kind appends to an image built in memory, which
// is then written in one atomic replace.
#include "blocks/tzx_writer.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/atomic_file.h"

namespace morvandell {
namespace {

constexpr std::string_view kTzxSignature = "ZXTape!";
constexpr uint8_t kTzxEndOfText = 0x1A;
constexpr uint8_t kTzxMajorVersion = 1;
constexpr uint8_t kTzxMinorVersion = 13;
constexpr uint8_t kStandardSpeedDataBlock = 0x10;
constexpr uint8_t kPauseBlock = 0x20;
constexpr uint8_t kTextDescriptionBlock = 0x30;
constexpr uint16_t kPauseAfterDataMs = 3000;  // every data block, whatever follows it
constexpr std::string_view kDescription = "Created with  Morvandell.";
constexpr int64_t kLongestPauseMs = 65535;

void AppendBytes(std::vector<uint8_t>& image, std::string_view text) {
  image.insert(image.end(), text.begin(), text.end());
}

void AppendHeader(std::vector<uint8_t>& image) {
  AppendBytes(image, kTzxSignature);
  image.push_back(kTzxEndOfText);
  image.push_back(kTzxMajorVersion);
  image.push_back(kTzxMinorVersion);
}

void AppendTextDescription(std::vector<uint8_t>& image, std::string_view text) {
  image.push_back(kTextDescriptionBlock);
  image.push_back(static_cast<uint8_t>(text.size()));
  AppendBytes(image, text);
}

void AppendPause(std::vector<uint8_t>& image, uint16_t milliseconds) {
  image.push_back(kPauseBlock);
  AppendWord(image, milliseconds);
}

void AppendStandardSpeedData(std::vector<uint8_t>& image, std::span<const uint8_t> block) {
  image.push_back(kStandardSpeedDataBlock);
  AppendWord(image, kPauseAfterDataMs);
  AppendWord(image, static_cast<uint16_t>(block.size()));
  image.insert(image.end(), block.begin(), block.end());
}

// A silence's pause: the leading number of its Tag, rounded halves to even, clamped to what a
// pause block holds (the list accepts any number the user types).
uint16_t PauseOf(size_t position, const BlockEntry& entry, ImageReport& report) {
  const int64_t typed = entry.TagNumber();
  const int64_t pause = std::clamp<int64_t>(typed, 0, kLongestPauseMs);
  if (pause != typed)
    report.warnings.push_back(EntryLabel(position, entry) + ": pause of " + entry.Tag +
                              " ms clamped to " + std::to_string(pause) + " ms.");
  return static_cast<uint16_t>(pause);
}

}  // namespace

Result<ImageReport> Make_TZX(const BlockList& list, const BlockFolder& folder,
                             const std::string& TZXFile_Name) {
  ImageReport report;
  std::vector<uint8_t> image;
  AppendHeader(image);
  AppendTextDescription(image, kDescription);
  size_t position = 0;
  for (const BlockEntry& entry : list) {
    ++position;
    if (entry.IsSilence()) {
      AppendPause(image, PauseOf(position, entry, report));
    } else if (entry.IsData()) {
      Result<std::vector<uint8_t>> block = ImageBlockOf(folder, position, entry, report);
      if (!block) return block.error();
      if (!block.value().empty()) AppendStandardSpeedData(image, block.value());
    }
  }
  if (Status written = WriteFileAtomically(TZXFile_Name, image); !written) return written.error();
  return report;
}

}  // namespace morvandell
