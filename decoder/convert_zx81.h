// The standard ZX81 program decoder: each bit is a train of pulses, 4 for a 0 and 9 for a 1.
#pragma once

#include <cstdint>

#include "audio/sample_store.h"
#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "common/result.h"
#include "decoder/sample_selection.h"

namespace morvandell {

// Decodes the ZX81 program in `selection` of `store`, reading samples at or above `azimut`
// (the threshold box, clamped to 0..255) as signal. See RunZx81Decoder for the list entry and
// the block file.
Status ConvertZX81(const SampleStore& store, const SampleSelection& selection, int64_t azimut,
                   BlockList& list, const BlockFolder& folder);

}  // namespace morvandell
