// Where the entries of a block list lie in the recording, for drawing them along the waveform:
// each data entry that knows its samples, by verdict, and the stretches between them, as a
// silence where the list holds one there and as kept sound where it holds none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "blocks/block_list.h"

namespace morvandell {

enum class SpanKind { Ok, Repaired, Bad, NoVerdict, Silence, Kept };

struct BlockSpan {
  int64_t First = 0;  // samples, inclusive
  int64_t Last = 0;
  SpanKind Kind = SpanKind::Kept;
  size_t Position = 0;  // 1-based list position of the entry, 0 for kept sound
  std::string Label;    // key and name of a data entry ("DTA3 loader"); empty otherwise
};

// The verdict a data entry is drawn with: OK, OK after a repair with other levels, BAD (a
// failed checksum or a suspect block) or none.
SpanKind VerdictOf(const BlockEntry& entry);

// The spans of `list` over a recording of `samples` samples, in order, not overlapping. Data
// entries without samples (not from this recording) have none.
std::vector<BlockSpan> BlockSpans(const BlockList& list, int64_t samples);

}  // namespace morvandell
