// The single undo level: a copy of the whole recording taken before each edit, and its restore.
#pragma once

#include "audio/sample_store.h"
#include "common/result.h"

namespace morvandell {

// Copies WaveData into UndoData, replacing the previous snapshot. Where the copy cannot be
// allocated the error says so and the store, old snapshot included, is left as it was: the
// command that asked for the snapshot must then be refused.
Status Save_Stat(SampleStore& store);

// Puts the snapshot back into WaveData (its length too) and clears every error mark. The
// snapshot stays, so a second restore gives the same recording again. Does nothing when no
// snapshot was ever taken. The window follows it with a measuring run over the whole recording.
Status Undo(SampleStore& store);

}  // namespace morvandell
