// Merging several takes of the same tape: each take decoded on its own, its blocks lined up with
// the others' by kind, length and order, and each block made from the takes that hold it. A take
// whose checksum holds gives the block as it is; otherwise the takes vote bit by bit, each bit
// weighed by how sure its take was of it, and the vote is kept only if the checksum then holds.
#pragma once

#include <cstdint>
#include <vector>

#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "common/result.h"

namespace morvandell {

// One decoded take: its block list and the files of its blocks.
struct TakeBlocks {
  const BlockList* List = nullptr;
  const BlockSource* Files = nullptr;
};

struct MergeReport {
  size_t Voted = 0;     // blocks whose checksum the vote made hold
  size_t Replaced = 0;  // blocks taken whole from another take
  size_t Added = 0;     // blocks only other takes held
  size_t StillBad = 0;  // blocks no take nor the vote made whole
};

// Merges `others` (takes 2, 3, ...) into `list` and `folder` (take 1). Its entries keep their
// places; a block only another take holds is put in after the block it follows there.
Result<MergeReport> MergeTakes(BlockList& list, const BlockFolder& folder,
                               const std::vector<TakeBlocks>& others);

}  // namespace morvandell
