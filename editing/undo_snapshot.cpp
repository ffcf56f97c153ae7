// The single undo level of the sample store.
#include "editing/undo_snapshot.h"

#include <new>
#include <string>

#include "editing/store_room.h"

namespace morvandell {

Status Save_Stat(SampleStore& store) {
  // reserve leaves the vector untouched when it throws, and once it succeeds assign cannot.
  try {
    store.UndoData.reserve(store.WaveData.size());
  } catch (const std::bad_alloc&) {
    return Error{"Not enough memory for the undo copy of " + std::to_string(store.WaveData.size()) +
                 " samples: the recording is unchanged."};
  }
  store.UndoData.assign(store.WaveData.begin(), store.WaveData.end());
  return {};
}

Status Undo(SampleStore& store) {
  if (store.UndoData.empty()) return {};
  const size_t length = store.UndoData.size();
  if (!PrepareStoreLength(store, length))
    return Error{"Not enough memory to restore the undo copy of " + std::to_string(length) +
                 " samples: the recording is unchanged."};
  store.WaveData.assign(store.UndoData.begin(), store.UndoData.end());
  return {};
}

}  // namespace morvandell
