// The edits of the block list: a silence's pause, silences put in before or after an entry, an
// entry taken out, and a block's bits inverted. The session runs them under an undo step.
#pragma once

#include <cstddef>
#include <cstdint>

#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "common/result.h"

namespace morvandell {

// ("SIL3", "DTA1" are found with BlockList::PositionOf.)
enum class BlockEditKind { SetPause, SilenceBefore, SilenceAfter, Delete, Invert };

struct BlockEdit {
  BlockEditKind Kind = BlockEditKind::Delete;
  size_t Position = 0;  // 1-based position in the list
  int64_t PauseMs = 0;  // SetPause
};

// Why `edit` cannot be made on `list` (no such entry, a pause on what is no silence or out of
// range, an invert of what has no block file); nothing changes then. `folder` may be null.
Status CheckBlockEdit(const BlockList& list, const BlockFolder* folder, const BlockEdit& edit);

// Makes `edit` once CheckBlockEdit allows it. An inverted block is checked and named again from
// its new bytes. A deleted entry's block file stays in the folder.
Status ApplyBlockEdit(BlockList& list, const BlockFolder* folder, const BlockEdit& edit);

}  // namespace morvandell
