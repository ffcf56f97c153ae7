// Re-centring the selected samples on the silence level.
#include "editing/azimuth.h"

#include <algorithm>
#include <span>
#include <type_traits>

#include "editing/undo_snapshot.h"

namespace morvandell {

namespace {

// The selected samples, SelEnd held to the last sample; empty for an inverted selection.
template <class Store>
auto Selected(Store& store) {
  using Sample = std::conditional_t<std::is_const_v<Store>, const uint8_t, uint8_t>;
  const int64_t first = std::max<int64_t>(store.SelStart, 0);
  const int64_t last = std::min<int64_t>(store.SelEnd, store.HighestIndex());
  if (last < first) return std::span<Sample>();
  return std::span<Sample>(store.WaveData.data() + first, static_cast<size_t>(last - first + 1));
}

}  // namespace

int AzimuthOffset(const SampleStore& store) {
  const std::span<const uint8_t> selected = Selected(store);
  if (selected.empty()) return 0;
  const auto [lo, hi] = std::minmax_element(selected.begin(), selected.end());
  return (*hi - *lo) / 2 + *lo - kSilenceLevel;
}

void Adjust_Azimut(SampleStore& store) {
  const int offset = AzimuthOffset(store);
  // A shift of -1 (a selection holding both 0 and 255) would lift 255 to 256.
  constexpr int kHighest = 255;
  for (uint8_t& sample : Selected(store))
    sample = static_cast<uint8_t>(std::min(sample - offset, kHighest));
}

Status AdjustAzimuthAuto(SampleStore& store) {
  if (const Status saved = Save_Stat(store); !saved) return saved;
  Adjust_Azimut(store);
  return {};
}

}  // namespace morvandell
