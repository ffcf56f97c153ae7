// Linear expansion through a table of the 256 possible results.
#include "editing/linear_expansion.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "audio/sample_store.h"

namespace morvandell {

void ExpandLinear(std::span<uint8_t> wave, int64_t first, int64_t last, double coeff) {
  // Each of the 256 input levels is worked out once, so the loop below is one lookup per sample.
  std::array<uint8_t, 256> expanded{};
  for (int level = 0; level < 256; ++level) {
    // With coeff 0.5, level 200 gives floor(200 + 72) = 272, which the clamp holds to 255.
    const double v = std::floor(level + 2 * coeff * (level - kSilenceLevel));
    expanded[level] = static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
  }
  const int64_t begin = std::max<int64_t>(first, 0);
  const int64_t end = std::min<int64_t>(last, static_cast<int64_t>(wave.size()) - 1);
  for (int64_t i = begin; i <= end; ++i) wave[i] = expanded[wave[i]];
}

}  // namespace morvandell
