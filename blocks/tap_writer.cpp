// The TAP writer: the image is built in memory, then written in one atomic replace.
#include "blocks/tap_writer.h"

#include <cstdint>
#include <span>
#include <vector>

#include "common/atomic_file.h"

namespace morvandell {
namespace {

void AppendTapRecord(std::vector<uint8_t>& image, std::span<const uint8_t> block) {
  AppendWord(image, static_cast<uint16_t>(block.size()));
  image.insert(image.end(), block.begin(), block.end());
}

}  // namespace

Result<ImageReport> Make_TAP(const BlockList& list, const BlockFolder& folder,
                             const std::string& TAPFile_Name) {
  ImageReport report;
  std::vector<uint8_t> image;
  size_t position = 0;
  for (const BlockEntry& entry : list) {
    ++position;
    if (!entry.IsData()) continue;
    Result<std::vector<uint8_t>> block = ImageBlockOf(folder, position, entry, report);
    if (!block) return block.error();
    if (!block.value().empty()) AppendTapRecord(image, block.value());
  }
  if (Status written = WriteFileAtomically(TAPFile_Name, image); !written) return written.error();
  return report;
}

}  // namespace morvandell
