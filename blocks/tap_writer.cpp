// The TAP writer: the image is built in memory.
#include "blocks/tap_writer.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "blocks/block_texts.h"

namespace morvandell {
namespace {

// A TAP record is a little-endian length word then the bytes; the cast cannot cut the length, as
// ImageBlockOf leaves out blocks over kLargestImageBlock.
void AppendTapRecord(std::vector<uint8_t>& image, std::span<const uint8_t> block) {
  AppendWord(image, static_cast<uint16_t>(block.size()));
  image.insert(image.end(), block.begin(), block.end());
}

}  // namespace

Result<TapeImage> Make_TAP(const BlockList& list, const BlockSource& blocks) {
  TapeImage image;
  size_t position = 0;
  for (const BlockEntry& entry : list) {
    // Counted before any skip, so every entry, silences included, keeps its 1-based list number in
    // the warning labels.
    ++position;
    if (!entry.IsData()) continue;
    // A recording is named in a warning only when its block file exists; one without a file is
    // skipped silently.
    if (entry.Recording) {
      if (blocks.Exists(entry.Key))
        image.warnings.push_back(EntryLabel(position, entry) + ": a recording of " +
                                 LengthText(entry) +
                                 ", which a TAP cannot hold, left out of the image.");
      continue;
    }
    Result<std::vector<uint8_t>> block = ImageBlockOf(blocks, position, entry, image.warnings);
    // A block that cannot be read ends the whole image; an empty vector means ImageBlockOf already
    // wrote the warning.
    if (!block) return block.error();
    if (block.value().empty()) continue;
    // The ROM loads whole bytes: the padded last byte is the nearest a TAP comes to the block.
    if (entry.LastByteBits < kWholeByteBits)
      image.warnings.push_back(EntryLabel(position, entry) + ": its last byte plays only " +
                               std::to_string(entry.LastByteBits) +
                               (entry.LastByteBits == 1 ? " bit" : " bits") +
                               ", which a TAP cannot hold; written as a whole byte, its other "
                               "bits 0.");
    AppendTapRecord(image.bytes, block.value());
    // RefuseEmptyImage checks this count before any file is written.
    ++image.data_blocks;
  }
  return image;
}

}  // namespace morvandell
