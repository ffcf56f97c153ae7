// The stretch the play command plays, and the copying out of its samples.
#include "audio/sample_feed.h"

#include <algorithm>
#include <cstring>

namespace morvandell {

SampleRange PlayRangeOf(const SampleStore& store, int64_t sel_start, int64_t sel_end,
                        int64_t view_start) {
  if (store.IsEmpty()) return {};
  const int64_t highest = store.HighestIndex();
  // Zero means an unset end, so both must be positive. Only the far end is clamped. Example: with
  // highest 999, ends 1200 and 500 give {500, 999}.
  if (sel_start > 0 && sel_end > 0) {
    const int64_t first = std::min(sel_start, sel_end);
    const int64_t last = std::max(sel_start, sel_end);
    return {first, std::min(last, highest)};
  }
  return {std::max<int64_t>(view_start, 0), highest};
}

bool SampleFeed::AtEnd() const {
  // The end is recomputed from the vector's current size, so a start past it reads as already
  // over.
  return next_ > std::min(last_, static_cast<int64_t>(samples_.size()) - 1);
}

size_t SampleFeed::Read(uint8_t* out, size_t room) {
  if (AtEnd()) return 0;
  const int64_t end = std::min(last_, static_cast<int64_t>(samples_.size()) - 1);
  // The range is inclusive. next_ 10 and end 19 leave 10 samples.
  const size_t count = std::min(room, static_cast<size_t>(end - next_ + 1));
  std::memcpy(out, samples_.data() + next_, count);
  next_ += static_cast<int64_t>(count);
  return count;
}

}  // namespace morvandell
