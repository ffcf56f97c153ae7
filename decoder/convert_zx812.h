// The ZX81 program decoder that reads each bit from the pause after it.
#pragma once

#include <cstdint>

#include "audio/sample_store.h"
#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "common/result.h"
#include "decoder/sample_selection.h"

namespace morvandell {

// Decodes the ZX81 program in `selection` of `store` from the pause lengths, with the
// threshold box value `azimut` (clamped to 0..255). See RunZx81Decoder for the list entry and
// the block file.
Status ConvertZX812(const SampleStore& store, const SampleSelection& selection, int64_t azimut,
                    BlockList& list, const BlockFolder& folder);

}  // namespace morvandell
