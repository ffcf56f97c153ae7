// Band muting.
#include "editing/band_muting.h"

#include <algorithm>

#include "audio/sample_store.h"

namespace morvandell {

void MuteBand(std::span<uint8_t> wave, int64_t sel_start, int64_t sel_end, int lower, int upper) {
  // Starting one past sel_start skips that sample, and both ends are clamped, so an empty wave or
  // a sel_end below begin changes nothing.
  const int64_t begin = std::max<int64_t>(sel_start + 1, 0);
  const int64_t end = std::min<int64_t>(sel_end, static_cast<int64_t>(wave.size()) - 1);
  for (int64_t i = begin; i <= end; ++i)
    if (wave[i] >= lower && wave[i] <= upper) wave[i] = kSilenceLevel;
}

}  // namespace morvandell
