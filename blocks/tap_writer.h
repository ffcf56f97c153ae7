// TAP images: for each data entry in list order, its block's length as a 16-bit little-endian
// word followed by the block's bytes. Silences have no place in a TAP image.
#pragma once

#include "blocks/block_list.h"
#include "blocks/block_source.h"
#include "blocks/tape_image.h"
#include "common/result.h"

namespace morvandell {

// The image of `list`, its blocks read from `blocks`. Data entries without usable block bytes
// are left out and named in the image's warnings; a block that is there but cannot be read is
// an error.
Result<TapeImage> Make_TAP(const BlockList& list, const BlockSource& blocks);

}  // namespace morvandell
