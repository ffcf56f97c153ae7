// The checksum verdict and name of a decoded block from the bytes of its block file: a block
// whose bytes were changed after decoding ("Invert bits.") must not keep the verdict and name
// of its old bytes.
#pragma once

#include <cstdint>
#include <span>

#include "blocks/block_list.h"

namespace morvandell {

// Sets the entry's Check (and, where the bytes hold it, its Name) as the decoder would give
// them for `bytes`, the block as its file holds it: a Spectrum header or data block from its
// flag byte on, a family's bytes after its last change, a ZX81 program without its name, a .k7
// tape. An entry with no verdict of its own (raw bytes) is left as it is.
void RecheckBlock(BlockEntry& entry, std::span<const uint8_t> bytes);

}  // namespace morvandell
