// What the TAP and TZX writers share: the image they build in memory with its report,
// little-endian words, and a data entry's block bytes for an image (both formats store its
// length in 16 bits).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "blocks/block_list.h"
#include "blocks/block_source.h"
#include "common/result.h"

namespace morvandell {

// The bytes of an image file and what was left out of it or changed, one warning each. The
// caller writes the bytes (atomically) where it wants them.
struct TapeImage {
  std::vector<uint8_t> bytes;
  Warnings warnings;
  size_t data_blocks = 0;  // the data blocks written into `bytes`
};

// An image without a single data block holds nothing worth a file: writing it would replace a
// good image with an empty one (a list of undecoded entries gives such an image). The error says
// there is nothing to save.
Status RefuseEmptyImage(const TapeImage& image);

// The largest block either format can hold: its length is a 16-bit word.
inline constexpr size_t kLargestImageBlock = 65535;

void AppendWord(std::vector<uint8_t>& image, uint16_t word);

// Names an entry in a warning by its 1-based list position and key: "Entry 3 (DTA2)".
std::string EntryLabel(size_t position, const BlockEntry& entry);

// A data entry's block bytes for an image. Empty when the entry is left out (no block bytes, an
// empty block, or one over kLargestImageBlock); the reason then goes to `warnings`. An error
// when the block is there but cannot be read, or when the list shows it as decoded (a byte
// count of 2 or more) but its file is missing.
Result<std::vector<uint8_t>> ImageBlockOf(const BlockSource& blocks, size_t position,
                                          const BlockEntry& entry, Warnings& warnings);

}  // namespace morvandell
