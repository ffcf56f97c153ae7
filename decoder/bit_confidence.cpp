// Bits of a failed Spectrum block with their confidence.
#include "decoder/bit_confidence.h"

#include <cmath>

namespace morvandell {
namespace {

constexpr double kRomWidthRatio = 2.0;  // a ROM 1 bit is twice as long as a 0 bit
constexpr double kOddUnderZero = 0.55;  // shorter than this share of a 0 bit: a split wave
constexpr double kOddOverOne = 1.6;     // longer than this share of a 1 bit: waves run together

}  // namespace

void ReadBlockBits(std::span<const int32_t> pulses, const BitRule& rule, const BlockShape* shape,
                   BlockBits& out) {
  out.Bits.clear();
  out.Margin.clear();
  out.Pulse.clear();
  out.Odd.clear();
  const double decision = std::max<int32_t>(rule.one_from, 1);
  double zero = decision / std::sqrt(kRomWidthRatio);
  double one = decision * std::sqrt(kRomWidthRatio);
  if (shape && shape->Found && shape->TwoWidths()) {
    zero = shape->Zero;
    one = shape->One;
  }
  const double log_decision = std::log(decision);
  const double step = std::max(std::log(one / zero) / 2, 0.05);
  const double odd_low = zero * kOddUnderZero;
  const double odd_high = one * kOddOverOne;
  out.Bits.reserve(pulses.size());
  out.Margin.reserve(pulses.size());
  out.Pulse.reserve(pulses.size());
  for (size_t i = 0; i < pulses.size(); ++i) {
    const int32_t value = pulses[i];
    const auto position = static_cast<uint32_t>(out.Bits.size());
    if (value <= rule.ignore_at_or_below) {
      out.Odd.push_back(position);
      continue;
    }
    if (value < odd_low || value > odd_high) out.Odd.push_back(position);
    out.Bits.push_back(value >= rule.one_from ? 1 : 0);
    out.Margin.push_back(
        static_cast<float>(std::abs(std::log(std::max(value, 1)) - log_decision) / step));
    out.Pulse.push_back(static_cast<uint32_t>(i));
  }
}

}  // namespace morvandell
