// Stamping and pasting tags.
#include "editing/tags.h"

#include <algorithm>

namespace morvandell {

std::optional<std::vector<uint8_t>> Stamp(const SampleStore& store, int64_t SelStart,
                                          int64_t SelEnd, int64_t ViewStart) {
  const int64_t first = SelStart;
  const int64_t last = SelEnd;
  const int64_t highest = store.HighestIndex();
  // The span check runs before the order and bounds checks: SelStart 10 with SelEnd 510 differs by
  // 500 and passes, giving 501 samples, while SelEnd 511 is refused.
  if (store.IsEmpty() || last - first > kLongestTagSteps || ViewStart > highest) return {};
  if (last < first || first < 0 || last > highest) return {};
  // The end iterator is one past `last`, so both selection ends are included: SelStart 3 and
  // SelEnd 5 copy samples 3, 4 and 5.
  return std::vector<uint8_t>(store.WaveData.begin() + first, store.WaveData.begin() + last + 1);
}

bool WriteTag(SampleStore& store, std::span<const uint8_t> tag, int64_t at) {
  const int64_t last = at + static_cast<int64_t>(tag.size()) - 1;
  // A 4-sample tag at 10 ends at 13, so it is written only when HighestIndex() is at least 14.
  if (tag.empty() || at < 0 || last >= store.HighestIndex()) return false;
  std::copy(tag.begin(), tag.end(), store.WaveData.begin() + at);
  return true;
}

}  // namespace morvandell
