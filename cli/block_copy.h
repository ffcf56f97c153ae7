// decode --blocks DIR: the block files copied out of the private block folder, as a whole set.
#pragma once

#include <string>
#include <vector>

#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "common/result.h"

namespace morvandell::cli {

// Copies the block file of every entry into `dir` (made if needed) as Block<n>.bin. The set is
// written into a temporary folder beside `dir` first and moved into place only once every file
// is complete, so a failure (a full disk) leaves `dir` as it was and no temporary folder.
Status CopyBlocks(const std::vector<const BlockEntry*>& blocks, const BlockFolder& folder,
                  const std::string& dir);

}  // namespace morvandell::cli
