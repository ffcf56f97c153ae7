// Room for a recording of a new length.
#include "editing/store_room.h"

#include <algorithm>
#include <new>

#include "audio/wav_reader.h"
#include "common/huge_pages.h"

namespace morvandell {
namespace {

size_t WithSpare(size_t samples) {
  return std::max(samples, std::min(samples + samples / 16, size_t{kMaxStoreSamples}));
}

}  // namespace

bool PrepareStoreLength(SampleStore& store, size_t samples) {
  try {
    if (store.WaveData.capacity() < samples) {
      // New room, advised before the samples are copied in, so that they land in 2 MB pages.
      std::vector<uint8_t> room;
      room.reserve(WithSpare(samples));
      AdviseHugePages(room.data(), room.capacity());
      room.assign(store.WaveData.begin(), store.WaveData.end());
      store.WaveData.swap(room);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  // No sample stays marked: an empty list of marks says so without a mark for every sample.
  store.ErrorMarks = {};
  return true;
}

}  // namespace morvandell
