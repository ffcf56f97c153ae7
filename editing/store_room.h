// Making room in the sample store for a recording of a new length, so that running out of
// memory refuses the edit instead of ending the program.
#pragma once

#include <cstddef>

#include "audio/sample_store.h"

namespace morvandell {

// Readies the store for `samples` samples: WaveData keeps its samples and gets room for the
// rest, and no sample stays marked. Room that must be allocated is taken with a
// sixteenth to spare, so that the next insertions reuse it. False when memory runs out; the
// store is then unchanged. Once it succeeds, growing WaveData up to `samples` cannot fail.
bool PrepareStoreLength(SampleStore& store, size_t samples);

}  // namespace morvandell
