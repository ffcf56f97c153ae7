// A silence is read through where a steady tone of one pulse value lies on both sides of it.
// The pulse on each side of the dip may be cut by it and is left out of the comparison.
#include "decoder/pilot_dip.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "decoder/measure_pulses.h"

namespace morvandell {
namespace {

constexpr size_t kEdgePulses = 2;   // pulses next to the dip, perhaps cut by it
constexpr size_t kSidePulses = 24;  // pulses on each side that must be the tone
constexpr size_t kSteadyOnSide = 21;
constexpr double kToneSpread = 0.12;  // closer to the tone than a ROM 1 bit (0.79) ever is
// A pilot's pulses last 5 samples or more (a ROM pilot's 13.7); the pulses of hiss in a gap,
// one or two samples, can be as steady.
constexpr int32_t kShortestPilotPulse = 5;

using Side = std::array<int32_t, kSidePulses>;

int32_t Middle(Side side) {
  std::nth_element(side.begin(), side.begin() + kSidePulses / 2, side.end());
  return side[kSidePulses / 2];
}

bool Near(int32_t value, int32_t tone) { return std::abs(value - tone) <= tone * kToneSpread; }

// The side's tone, or 0 when its pulses are not one steady tone.
int32_t ToneOf(const Side& side) {
  const int32_t tone = Middle(side);
  const auto steady =
      std::count_if(side.begin(), side.end(), [tone](int32_t value) { return Near(value, tone); });
  return tone > 0 && static_cast<size_t>(steady) >= kSteadyOnSide ? tone : 0;
}

// The pulses after the silence, past the edge ones; false when another silence comes first.
bool PulsesAfter(const AfterSilence& after, Side& side) {
  const uint8_t* const w = after.Samples;
  size_t i = after.Resume;
  for (size_t k = 0; k < kEdgePulses + kSidePulses; ++k) {
    const size_t first = i;
    int64_t value = 0;
    for (; i < after.Count && w[i] >= after.SignalFrom; ++i) value += after.Surfaces ? w[i] : 1;
    if (i == first) return false;
    if (k >= kEdgePulses) side[k - kEdgePulses] = static_cast<int32_t>(value);
    const size_t gap_first = i;
    while (i < after.Count && w[i] < after.SignalFrom) ++i;
    if (i - gap_first > kLongestGapInBlock || i == after.Count) return false;
  }
  return true;
}

}  // namespace

bool SilenceInsidePilot(std::span<const int32_t> before, size_t gap, const AfterSilence& after) {
  if (gap > kLongestDipInPilot || before.size() < kEdgePulses + kSidePulses) return false;
  Side earlier;
  std::copy_n(before.end() - static_cast<std::ptrdiff_t>(kEdgePulses + kSidePulses), kSidePulses,
              earlier.begin());
  const int32_t tone = ToneOf(earlier);
  const int32_t shortest =
      after.Surfaces ? kShortestPilotPulse * after.SignalFrom : kShortestPilotPulse;
  if (tone < shortest) return false;
  Side later;
  if (!PulsesAfter(after, later)) return false;
  const int32_t resumed = ToneOf(later);
  return resumed > 0 && Near(resumed, tone);
}

}  // namespace morvandell
