// The undo snapshot of the sample store: a copy of the whole recording taken before each edit,
// and the restores that step back and forth through the copies.
#pragma once

#include "audio/sample_store.h"
#include "common/result.h"

namespace morvandell {

// Adds a copy of WaveData to the undo history, forgetting what "Redo." could have brought back.
// Where the copy cannot be allocated the error says so and the store, history included, is left
// as it was: the command that asked for the snapshot must then be refused.
Status Save_Stat(SampleStore& store);

// Steps back one edit: the copy taken before it goes back into WaveData (its length too) and
// every error mark is cleared. At the oldest copy a restore gives that copy again, so with a
// single snapshot each "Undo." restores the same recording. Does nothing when no snapshot was
// ever taken. The window follows it with a measuring run over the whole recording.
Status Undo(SampleStore& store);

// Steps forward again after Undo, restoring as Undo does; nothing when there is nothing to redo.
Status Redo(SampleStore& store);

// The adjust window's "Undo": back to the latest snapshot (or to what the last Undo or Redo
// restored) without stepping through the history.
Status RestoreSnapshot(SampleStore& store);

}  // namespace morvandell
