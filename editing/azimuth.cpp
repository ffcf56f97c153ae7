// Re-centring the selected samples on the silence level.
#include "editing/azimuth.h"

#include <algorithm>
#include <span>

#include "editing/undo_snapshot.h"

namespace morvandell {

void Adjust_Azimut(SampleStore& store) {
  const int64_t first = std::max<int64_t>(store.SelStart, 0);
  const int64_t last = std::min<int64_t>(store.SelEnd, store.HighestIndex());
  if (last < first) return;
  const std::span<uint8_t> selected(store.WaveData.data() + first,
                                    static_cast<size_t>(last - first + 1));
  uint8_t hi = 0;
  uint8_t lo = 255;
  for (const uint8_t sample : selected) {
    hi = std::max(hi, sample);
    lo = std::min(lo, sample);
  }
  const int offset = (hi - lo) / 2 + lo - kSilenceLevel;
  // A shift of -1 (a selection holding both 0 and 255) would lift 255 to 256.
  constexpr int kHighest = 255;
  for (uint8_t& sample : selected)
    sample = static_cast<uint8_t>(std::min(sample - offset, kHighest));
}

Status AdjustAzimuthAuto(SampleStore& store) {
  if (const Status saved = Save_Stat(store); !saved) return saved;
  Adjust_Azimut(store);
  return {};
}

}  // namespace morvandell
