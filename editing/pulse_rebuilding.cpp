// Pulse rebuilding: tip test, pulse width, and the rewrite by width.
#include "editing/pulse_rebuilding.h"

#include <algorithm>
#include <array>

#include "audio/sample_store.h"

namespace morvandell {
namespace {

// Pulses at least this wide become a plateau.
constexpr int kPlateauWidth = 6;

// The shape of a rebuilt pulse of width 1 to 5, from the tip on: each sample is end_level plus
// the tip's distance from end_level divided by this (0: end_level itself).
constexpr std::array<std::array<int, 5>, 6> kTaperDivisors = {{
    {},
    {0},
    {0, 2},
    {2, 0, 2},
    {2, 4, 0, 4},
    {2, 4, 0, 4, 2},
}};

}  // namespace

void RebuildPulses(std::span<uint8_t> wave, int64_t sel_start, int64_t sel_end, int lower,
                   int upper, int end_level) {
  const int64_t last_index = static_cast<int64_t>(wave.size()) - 1;
  const bool peaks = end_level >= kSilenceLevel;
  const auto left_band = [&](int64_t i) { return peaks ? wave[i] <= lower : wave[i] >= upper; };
  const auto is_tip = [&](int64_t s) {
    if (s + 1 > last_index) return false;
    const int v = wave[s];
    if (v < lower || v > upper) return false;
    return peaks ? v >= wave[s - 1] && v >= wave[s + 1] : v <= wave[s - 1] && v <= wave[s + 1];
  };

  const int64_t end = std::min(sel_end, last_index);
  for (int64_t s = std::max<int64_t>(sel_start + 1, 1); s <= end; ++s) {
    if (!is_tip(s)) continue;
    int width = 1;
    while (width <= kPlateauWidth && s + width <= last_index && !left_band(s + width)) ++width;
    if (width >= kPlateauWidth) {
      int64_t j = s;
      do wave[j++] = static_cast<uint8_t>(end_level);
      while (j <= last_index && !left_band(j));
      s = j;
      continue;
    }
    const int distance = wave[s] - end_level;
    for (int k = 0; k < width; ++k) {
      const int divisor = kTaperDivisors[width][k];
      wave[s + k] = static_cast<uint8_t>(end_level + (divisor ? distance / divisor : 0));
    }
    s += width;
  }
}

}  // namespace morvandell
