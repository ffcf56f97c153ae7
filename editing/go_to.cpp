// Finding a pulse by its surface.
#include "editing/go_to.h"

namespace morvandell {
namespace {

constexpr int64_t kLargestSurface = 10000;  // pulses of this surface or more are not pulses

}  // namespace

GoToResult Go_to(const SampleStore& store, int32_t target, int32_t threshold) {
  GoToResult result;
  const int64_t highest = store.HighestIndex();
  // The samples below the threshold read as 0, and so does the last one: it ends every run.
  const auto value = [&](int64_t i) -> int64_t {
    const uint8_t sample = store.WaveData[static_cast<size_t>(i)];
    return i >= highest || sample < threshold ? 0 : sample;
  };
  int64_t pos = 0;
  while (pos <= highest) {
    result.SelStart = pos;
    int64_t surface = 0;
    for (; value(pos) != 0; ++pos) surface += value(pos);
    do {
      if (value(pos) != 0) break;
      ++pos;
    } while (pos < highest);
    result.SelEnd = pos;
    const bool pulse = surface > 0 && surface < kLargestSurface;
    if (pulse && surface > int64_t{target} - kGoToTolerance &&
        surface < int64_t{target} + kGoToTolerance) {
      result.Found = true;
      return result;
    }
  }
  return result;
}

}  // namespace morvandell
