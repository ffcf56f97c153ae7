// What the TAP and TZX writers share: the report of a written image, little-endian words, and
// reading a data entry's block file for an image (both formats store its length in 16 bits).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "common/result.h"

namespace morvandell {

// A tape image is on disk; these entries were left out of it or changed, one text each.
struct ImageReport {
  std::vector<std::string> warnings;
};

// The largest block either format can hold: its length is a 16-bit word.
inline constexpr size_t kLargestImageBlock = 65535;

void AppendWord(std::vector<uint8_t>& image, uint16_t word);

// Names an entry in a warning by its 1-based list position and key: "Entry 3 (DTA2)".
std::string EntryLabel(size_t position, const BlockEntry& entry);

// A data entry's block bytes for an image. Empty when the entry is left out (no block file, an
// empty one, or one over kLargestImageBlock); the reason then goes to `report`. An error when
// the block file is there but cannot be read.
Result<std::vector<uint8_t>> ImageBlockOf(const BlockFolder& folder, size_t position,
                                          const BlockEntry& entry, ImageReport& report);

}  // namespace morvandell
