// The block list edits of morvandell-cli decode, run through the same core functions as the
// window's list commands.
#pragma once

#include <vector>

#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "cli/decode_options.h"
#include "common/result.h"

namespace morvandell::cli {

// Applies the edits in order. An edit naming a key that is not in the list (or a pause for a
// data entry, an invert for a silence) stops with an error naming it; the edits before it stay.
Status ApplyListEdits(const std::vector<ListEdit>& edits, BlockList& list,
                      const BlockFolder& folder);

}  // namespace morvandell::cli
