// A recording that stops in the middle of a Spectrum data block: that block's checksum fails
// whatever channel, levels or conditioned copy decodes it, so it must not make the decoder try
// them all again.
#pragma once

#include "blocks/block_list.h"
#include "blocks/block_source.h"
#include "decoder/check_count.h"

namespace morvandell {

// Whether the list ends with a BAD Spectrum data block that ran into the end of the decoded
// samples (no silence closed it) and either holds nothing but its pilot tone or fewer bytes than
// the good header before it announced.
bool EndsInCutOffBlock(const BlockList& list, const BlockSource& blocks);

// CountChecks, leaving out a cut-off block at the end: what another decoding could mend.
CheckCount CountMendableChecks(const BlockList& list, const BlockSource& blocks);

}  // namespace morvandell
