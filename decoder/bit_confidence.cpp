// Bits of a failed Spectrum block with their confidence.
#include "decoder/bit_confidence.h"

#include <algorithm>
#include <cmath>

namespace morvandell {
namespace {

constexpr double kRomWidthRatio = 2.0;  // a ROM 1 bit is twice as long as a 0 bit
constexpr double kOddUnderZero = 0.55;  // shorter than this share of a 0 bit: a split wave
constexpr double kOddOverOne = 1.6;     // longer than this share of a 1 bit: waves run together
// A run over or under the threshold this much longer than a 1 bit's middle one holds more than
// one wave's half: a dropout at the middle level, or a click, ran into it, or a pulse too large
// to keep was left out there. A 0 bit lost in a gap makes it half as long again. A run under the
// threshold much shorter than a 0 bit's half was cut by a click that ran into a pulse beside it.
constexpr double kLongRun = 1.35;
constexpr double kShortRun = 0.7;
constexpr size_t kFewestBits = 8;  // bits of each value needed for their runs' middle lengths

void AddOdd(std::vector<uint32_t>& odd, uint32_t position) {
  if (odd.empty() || odd.back() < position) odd.push_back(position);
}

int32_t Middle(std::vector<int32_t>& values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// The runs over and under the threshold a data pulse's wave may have: longer than kLongRun times
// those of the block's middle 1 bit, or a run under the threshold shorter than kShortRun times a
// 0 bit's, is damage. All zero (nothing marked) when the runs are not known.
struct RunLimits {
  int32_t LongestOver = 0;
  int32_t LongestUnder = 0;
  int32_t ShortestUnder = 0;
};

// The middle lengths of the runs under the threshold before and after the pulses of one bit
// value. A bit's wave is its pulse and the run on one side of it, which side depends on the
// recording's polarity: the longer middle is that of the wave's other half for a 1 bit, the
// shorter one for a 0 bit.
struct UnderRuns {
  std::vector<int32_t> Before;
  std::vector<int32_t> After;
  void Add(std::span<const PulseRun> runs, size_t i) {
    Before.push_back(runs[i - 1].Under);
    After.push_back(runs[i].Under);
  }
};

RunLimits LimitsOf(std::span<const int32_t> pulses, std::span<const PulseRun> runs,
                   const BitRule& rule, size_t data_first) {
  if (runs.size() != pulses.size()) return {};
  std::vector<int32_t> over;
  UnderRuns ones;
  UnderRuns zeros;
  for (size_t i = std::max<size_t>(data_first, 1); i + 1 < pulses.size(); ++i) {
    if (pulses[i] <= rule.ignore_at_or_below) continue;
    if (pulses[i] < rule.one_from) {
      zeros.Add(runs, i);
      continue;
    }
    over.push_back(runs[i].Over);
    ones.Add(runs, i);
  }
  if (over.size() < kFewestBits || zeros.Before.size() < kFewestBits) return {};
  const int32_t one_under = std::max(Middle(ones.Before), Middle(ones.After));
  const int32_t zero_under = std::min(Middle(zeros.Before), Middle(zeros.After));
  return {static_cast<int32_t>(std::ceil(Middle(over) * kLongRun)),
          static_cast<int32_t>(std::ceil(one_under * kLongRun)),
          static_cast<int32_t>(std::floor(zero_under * kShortRun))};
}

}  // namespace

void ReadBlockBits(std::span<const int32_t> pulses, std::span<const PulseRun> runs,
                   const BitRule& rule, const BlockShape* shape, BlockBits& out) {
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
  const RunLimits limits =
      LimitsOf(pulses, runs, rule, shape && shape->Found ? shape->DataFirst : 0);
  out.Bits.reserve(pulses.size());
  out.Margin.reserve(pulses.size());
  out.Pulse.reserve(pulses.size());
  for (size_t i = 0; i < pulses.size(); ++i) {
    const int32_t value = pulses[i];
    const auto position = static_cast<uint32_t>(out.Bits.size());
    const bool long_over = limits.LongestOver > 0 && runs[i].Over > limits.LongestOver;
    const bool long_under = limits.LongestUnder > 0 && runs[i].Under > limits.LongestUnder;
    const bool short_under =
        limits.ShortestUnder > 0 && i + 1 < pulses.size() && runs[i].Under < limits.ShortestUnder;
    if (value <= rule.ignore_at_or_below) {
      AddOdd(out.Odd, position);
      continue;
    }
    if (value < odd_low || value > odd_high || long_over || short_under) AddOdd(out.Odd, position);
    if (long_under || short_under) AddOdd(out.Odd, position + 1);
    out.Bits.push_back(value >= rule.one_from ? 1 : 0);
    out.Margin.push_back(
        static_cast<float>(std::abs(std::log(std::max(value, 1)) - log_decision) / step));
    out.Pulse.push_back(static_cast<uint32_t>(i));
  }
}

}  // namespace morvandell
