// Shared pieces of the tape-image writers.
#include "blocks/tape_image.h"

namespace morvandell {

// Low byte first: 0x1234 is appended as 0x34, then 0x12.
void AppendWord(std::vector<uint8_t>& image, uint16_t word) {
  image.push_back(static_cast<uint8_t>(word & 0xFF));
  image.push_back(static_cast<uint8_t>(word >> 8));
}

Status RefuseEmptyImage(const TapeImage& image) {
  // An empty Status is success, given as soon as one data block was written.
  if (image.data_blocks > 0) return {};
  return Error{"Nothing to save: no entry of the list holds a decoded block."};
}

std::string EntryLabel(size_t position, const BlockEntry& entry) {
  return "Entry " + std::to_string(position) + " (" + entry.Key + ")";
}

Result<std::vector<uint8_t>> ImageBlockOf(const BlockSource& blocks, size_t position,
                                          const BlockEntry& entry, Warnings& warnings) {
  // Records the reason and returns an empty vector, which callers take as "left out".
  const auto leave_out = [&](const std::string& reason) {
    warnings.push_back(EntryLabel(position, entry) + ": " + reason + ", left out of the image.");
    return std::vector<uint8_t>();
  };
  if (!blocks.Exists(entry.Key)) {
    // The list shows this block as decoded: an image without it would be silently incomplete.
    if (entry.ByteCount.value_or(0) >= 2)
      return Error{EntryLabel(position, entry) + ": the file of this decoded block of " +
                   std::to_string(*entry.ByteCount) + " bytes is missing"};
    return leave_out("no block file");
  }
  Result<std::vector<uint8_t>> bytes = blocks.Read(entry.Key);
  // A read failure is passed up as it is.
  if (!bytes) return bytes;
  if (bytes.value().empty()) return leave_out("empty block file");
  // A block of 65536 bytes is left out; one of 65535 is kept.
  if (bytes.value().size() > kLargestImageBlock)
    return leave_out("block of " + std::to_string(bytes.value().size()) + " bytes is over " +
                     std::to_string(kLargestImageBlock));
  return bytes;
}

}  // namespace morvandell
