// Run-length coded pulses of CSW recordings.
#include "blocks/csw_pulses.h"

namespace morvandell {
namespace {

constexpr uint32_t kLongestShortPulse = 255;

}  // namespace

void AppendCswPulse(std::vector<uint8_t>& coded, uint32_t samples) {
  // Zero-length pulses are dropped, since a 0 byte announces a long pulse.
  if (samples == 0) return;
  if (samples <= kLongestShortPulse) {
    coded.push_back(static_cast<uint8_t>(samples));
    return;
  }
  // Long form, low byte first: 300 samples become 00 2C 01 00 00.
  coded.push_back(0);
  for (int shift = 0; shift < 32; shift += 8)
    coded.push_back(static_cast<uint8_t>(samples >> shift));
}

size_t CswPulseCount(std::span<const uint8_t> coded) {
  size_t count = 0;
  ForEachCswPulse(coded, [&count](uint32_t) { ++count; });
  return count;
}

}  // namespace morvandell
