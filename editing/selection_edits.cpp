// The selection edits of the waveform's pop-up menu.
#include "editing/selection_edits.h"

#include <algorithm>

#include "editing/silence_length.h"
#include "editing/store_room.h"

namespace morvandell {
bool CutRange(SampleStore& store, SampleRange range) {
  // A range starting before sample 0 is refused outright rather than clipped.
  if (range.First < 0 || range.Empty()) return false;
  const int64_t past_end = static_cast<int64_t>(store.WaveData.size());
  // Both ends are clipped to the size, so a range lying wholly past the end erases nothing yet
  // still clears the marks and returns true.
  const int64_t first = std::min<int64_t>(range.First, past_end);
  const int64_t kept = std::min<int64_t>(range.Last, past_end);
  store.WaveData.erase(store.WaveData.begin() + first, store.WaveData.begin() + kept);
  store.ErrorMarks = {};
  return true;
}

void SilenceRange(SampleStore& store, SampleRange range) {
  const int64_t first = std::max<int64_t>(range.First, 0);
  // Last is included here, unlike in CutRange, so the fill ends one past it.
  const int64_t last = std::min<int64_t>(range.Last, store.HighestIndex());
  if (first > last) return;
  std::fill(store.WaveData.begin() + first, store.WaveData.begin() + last + 1, kSilenceLevel);
}

Result<int64_t> InsertSilence(SampleStore& store, int64_t at, std::string_view answer) {
  // Held before the size is read, so a point past the end inserts before the last sample rather
  // than after it.
  at = std::clamp<int64_t>(at, 0, store.HighestIndex());
  const int64_t old_size = static_cast<int64_t>(store.WaveData.size());
  const Result<int64_t> length = SilenceLength(answer, old_size);
  // An error or a zero length is passed back as it is, with the store untouched.
  if (!length || length.value() == 0) return length;
  const size_t new_size = static_cast<size_t>(old_size + length.value());
  if (!PrepareStoreLength(store, new_size))
    return Error{"Not enough memory for a recording of " + std::to_string(new_size) +
                 " samples: nothing was inserted."};
  store.WaveData.insert(store.WaveData.begin() + at, static_cast<size_t>(length.value()),
                        kSilenceLevel);
  return length;
}

}  // namespace morvandell
