// TAP images: for each data entry in list order, its block's length as a 16-bit little-endian
// word followed by the block's bytes. Silences have no place in a TAP image.
#pragma once

#include <string>

#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "blocks/tape_image.h"
#include "common/result.h"

namespace morvandell {

// Writes the image of `list` to `TAPFile_Name`, replacing it atomically. Data entries without a
// usable block file are left out and named in the report; on an I/O failure the old file is
// untouched and the error names the path and the reason.
Result<ImageReport> Make_TAP(const BlockList& list, const BlockFolder& folder,
                             const std::string& TAPFile_Name);

}  // namespace morvandell
