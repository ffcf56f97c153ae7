// Making room in the sample store before an edit that lengthens it, so that running out of
// memory refuses the edit instead of ending the program.
#pragma once

#include <cstddef>

#include "audio/sample_store.h"

namespace morvandell {

// Reserves room for `samples` samples and error marks. False when that cannot be allocated;
// the store is then unchanged. Once it succeeds, resizing both up to `samples` cannot fail.
bool ReserveStore(SampleStore& store, size_t samples);

}  // namespace morvandell
