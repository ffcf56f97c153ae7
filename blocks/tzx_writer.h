// TZX images, version 1.13: the header, a text description block, then one block per list
// entry in order: a pause block (20 hex) per silence and a standard speed data block (10 hex,
// 3000 ms pause after it) per data entry.
#pragma once

#include <string>

#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "blocks/tape_image.h"
#include "common/result.h"

namespace morvandell {

// Writes the image of `list` to `TZXFile_Name`, replacing it atomically. Data entries without a
// usable block file are left out and pauses outside 0..65535 ms clamped, each named in the
// report; on an I/O failure the old file is untouched and the error names the path and reason.
Result<ImageReport> Make_TZX(const BlockList& list, const BlockFolder& folder,
                             const std::string& TZXFile_Name);

}  // namespace morvandell
