// Room for a longer recording.
#include "editing/store_room.h"

#include <new>

namespace morvandell {

bool ReserveStore(SampleStore& store, size_t samples) {
  try {
    store.WaveData.reserve(samples);
    store.ErrorMarks.reserve(samples);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace morvandell
