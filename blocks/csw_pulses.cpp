// Run-length coded pulses of CSW recordings.
#include "blocks/csw_pulses.h"

namespace morvandell {
namespace {

constexpr uint32_t kLongestShortPulse = 255;
constexpr size_t kLongPulseBytes = 5;  // the 0 byte and the 32-bit length

}  // namespace

void AppendCswPulse(std::vector<uint8_t>& coded, uint32_t samples) {
  if (samples == 0) return;
  if (samples <= kLongestShortPulse) {
    coded.push_back(static_cast<uint8_t>(samples));
    return;
  }
  coded.push_back(0);
  for (int shift = 0; shift < 32; shift += 8)
    coded.push_back(static_cast<uint8_t>(samples >> shift));
}

size_t CswPulseCount(std::span<const uint8_t> coded) {
  size_t count = 0;
  for (size_t i = 0; i < coded.size(); ++count) {
    if (coded[i] != 0) {
      ++i;
      continue;
    }
    if (i + kLongPulseBytes > coded.size()) break;
    i += kLongPulseBytes;
  }
  return count;
}

}  // namespace morvandell
