// Re-centring the selected samples on the silence level.
#include "editing/azimuth.h"

#include <algorithm>
#include <span>
#include <type_traits>

namespace morvandell {

namespace {

// The samples of `range`, its end held to the last sample; empty for an inverted range.
template <class Store>
auto Selected(Store& store, SampleRange range) {
  using Sample = std::conditional_t<std::is_const_v<Store>, const uint8_t, uint8_t>;
  const int64_t first = std::max<int64_t>(range.First, 0);
  const int64_t last = std::min<int64_t>(range.Last, store.HighestIndex());
  if (last < first) return std::span<Sample>();
  return std::span<Sample>(store.WaveData.data() + first, static_cast<size_t>(last - first + 1));
}

}  // namespace

int AzimuthOffset(const SampleStore& store, SampleRange range) {
  const std::span<const uint8_t> selected = Selected(store, range);
  if (selected.empty()) return 0;
  const auto [lo, hi] = std::minmax_element(selected.begin(), selected.end());
  return (*hi - *lo) / 2 + *lo - kSilenceLevel;
}

void Adjust_Azimut(SampleStore& store, SampleRange range) {
  const int offset = AzimuthOffset(store, range);
  // A shift of -1 (a selection holding both 0 and 255) would lift 255 to 256.
  constexpr int kHighest = 255;
  for (uint8_t& sample : Selected(store, range))
    sample = static_cast<uint8_t>(std::min(sample - offset, kHighest));
}

}  // namespace morvandell
