// Rebuilding a decoded list with the entries of another decoding spliced in: each entry kept
// with the bytes of its block file, then the list and its folder written anew.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "audio/sample_store.h"
#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "common/result.h"
#include "decoder/convert.h"

namespace morvandell {

// An entry of the rebuilt list with the bytes of its block file (empty: none).
struct SplicedEntry {
  BlockEntry entry;
  std::vector<uint8_t> bytes;
};

// `entry` with the bytes its key names in `folder`.
SplicedEntry WithBytes(BlockEntry entry, const BlockFolder& folder);

// The samples a decoding of `store` under `decoding` covered: [first, second).
std::pair<int64_t, int64_t> DecodedRange(const SampleStore& store, const ConvertInputs& decoding);

// A data entry decoded from a copy of the recording's samples from `begin` on, in the
// recording's sample numbers.
void ShiftToRecording(BlockEntry& entry, int64_t begin);

// Replaces `list` and the block files of `folder` with `entries`, keys numbered afresh in list
// order ("DTA0" on, "SIL" + position).
Status RewriteList(std::vector<SplicedEntry>& entries, BlockList& list, const BlockFolder& folder);

}  // namespace morvandell
