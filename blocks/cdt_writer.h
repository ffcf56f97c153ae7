// CDT images: Amstrad CPC tapes in the TZX container. Each data entry becomes a turbo speed
// data block (11 hex) with the timings measured from its sound (the firmware's at 1000 baud
// where none were), so that emulators play it as the CPC saved it; silences become pause
// blocks as in a TZX image.
#pragma once

#include "blocks/block_list.h"
#include "blocks/block_source.h"
#include "blocks/tape_image.h"
#include "common/result.h"

namespace morvandell {

// The image of `list`, its blocks read from `blocks` (each a decoded CPC record: sync byte,
// segments with their CRCs, trailer). Left-out entries and clamped pauses go to the warnings
// as in Make_TZX.
Result<TapeImage> Make_CDT(const BlockList& list, const BlockSource& blocks);

}  // namespace morvandell
