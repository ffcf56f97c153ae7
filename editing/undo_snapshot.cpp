// The undo snapshot of the sample store and its restores.
#include "editing/undo_snapshot.h"

#include "editing/store_room.h"

namespace morvandell {
namespace {

UndoHistory::Restore RestoreInto(SampleStore& store) {
  // The lambda holds a reference to `store`, so the Restore must not outlive it. Room is prepared
  // first, so a failed allocation returns false before WaveData is touched.
  return [&store](const UndoHistory::State& state) {
    if (!PrepareStoreLength(store, state.Samples.size())) return false;
    store.WaveData.assign(state.Samples.begin(), state.Samples.end());
    return true;
  };
}

}  // namespace

Status Save_Stat(SampleStore& store) { return store.UndoData.Push(store.WaveData); }

// The live WaveData is passed so the history can keep it for Redo when nothing was undone since
// the last edit.
Status Undo(SampleStore& store) { return store.UndoData.Undo(store.WaveData, RestoreInto(store)); }

Status Redo(SampleStore& store) { return store.UndoData.Redo(RestoreInto(store)); }

Status RestoreSnapshot(SampleStore& store) {
  return store.UndoData.RestoreCurrent(RestoreInto(store));
}

}  // namespace morvandell
