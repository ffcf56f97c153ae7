// Room for a recording of a new length.
#include "editing/store_room.h"

#include <algorithm>
#include <new>

#include "audio/wav_reader.h"

namespace morvandell {
namespace {

size_t WithSpare(size_t samples) {
  return std::max(samples, std::min(samples + samples / 16, size_t{kMaxStoreSamples}));
}

}  // namespace

bool PrepareStoreLength(SampleStore& store, size_t samples) {
  try {
    if (store.WaveData.capacity() < samples) store.WaveData.reserve(WithSpare(samples));
    if (store.ErrorMarks.capacity() < samples) {
      // New cleared marks rather than a longer copy of marks that are cleared anyway.
      std::vector<int16_t> cleared;
      cleared.reserve(WithSpare(samples));
      cleared.resize(samples);
      store.ErrorMarks.swap(cleared);
      return true;
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  store.ErrorMarks.assign(samples, 0);
  return true;
}

}  // namespace morvandell
