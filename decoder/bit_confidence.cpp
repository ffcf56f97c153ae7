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
constexpr double kLongRun = 1.3;
constexpr double kShortRun = 0.7;
constexpr size_t kFewestBits = 8;
// A run over the threshold gives its bit clearly when it lies more than this share of the
// difference between the two bits' middle runs away from halfway.
constexpr float kClearRunShare =
    1.0f / 6;  // bits of each value needed for their runs' middle lengths

void AddOdd(std::vector<uint32_t>& odd, uint32_t position) {
  if (odd.empty() || odd.back() < position) odd.push_back(position);
}

double Mean(const std::vector<int32_t>& values) {
  double sum = 0;
  for (int32_t value : values) sum += value;
  return sum / static_cast<double>(values.size());
}

int32_t Middle(std::vector<int32_t>& values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// What the runs of a block's data pulses show: the longest and shortest a wave's halves may be
// (longer than kLongRun times those of the block's middle 1 bit, or a run under the threshold
// shorter than kShortRun times a 0 bit's, is damage), and how long each bit's wave lasts. All
// zero (nothing marked) when the runs are not known.
struct RunLimits {
  double LongestOver = 0;
  double LongestUnder = 0;
  double ShortestUnder = 0;
  // A bit's wave is its pulse and the run under the threshold on one side of it; which side
  // depends on the recording's polarity (true: the run before the pulse).
  bool UnderFirst = false;
  float Over[2] = {0, 0};  // the middle run over the threshold of a 0 and a 1 bit
  float Half[2] = {0, 0};  // the middle run under the threshold of a 0 and a 1 bit's wave
  float Wave[2] = {0, 0};  // the middle wave of a 0 and a 1 bit
};

// The lengths of the runs of the pulses of one bit value, and of those under the threshold on
// each side of them.
struct BitRuns {
  std::vector<int32_t> Over;
  std::vector<int32_t> Before;
  std::vector<int32_t> After;
  void Add(std::span<const PulseRun> runs, size_t i) {
    Over.push_back(runs[i].Over);
    Before.push_back(runs[i - 1].Under);
    After.push_back(runs[i].Under);
  }
};

RunLimits LimitsOf(std::span<const int32_t> pulses, std::span<const PulseRun> runs,
                   const BitRule& rule, size_t data_first) {
  if (runs.size() != pulses.size()) return {};
  BitRuns bits[2];
  for (size_t i = std::max<size_t>(data_first, 1); i + 1 < pulses.size(); ++i)
    if (pulses[i] > rule.ignore_at_or_below) bits[pulses[i] >= rule.one_from].Add(runs, i);
  if (bits[0].Over.size() < kFewestBits || bits[1].Over.size() < kFewestBits) return {};
  // A wave's own half under the threshold is long for a 1 bit and short for a 0 bit; the runs on
  // the other side belong to the bits beside it and mix both lengths.
  const double before_share = Mean(bits[1].Before) - Mean(bits[0].Before);
  const double after_share = Mean(bits[1].After) - Mean(bits[0].After);
  const int32_t one_before = Middle(bits[1].Before);
  const int32_t one_after = Middle(bits[1].After);
  RunLimits limits;
  limits.UnderFirst = before_share > after_share;
  for (int bit = 0; bit < 2; ++bit) {
    limits.Half[bit] =
        static_cast<float>(limits.UnderFirst ? Middle(bits[bit].Before) : Middle(bits[bit].After));
    limits.Over[bit] = static_cast<float>(Middle(bits[bit].Over));
    limits.Wave[bit] = limits.Over[bit] + limits.Half[bit];
  }
  limits.LongestOver = Middle(bits[1].Over) * kLongRun;
  limits.LongestUnder = std::max(one_before, one_after) * kLongRun;
  limits.ShortestUnder = limits.Half[0] * kShortRun;
  return limits;
}

// How long the waves pulse `i` ran over lasted: from the run under the threshold before it to the
// one after it, less the half that belongs to the wave of the bit beside it on the polarity's
// side (the damage may have begun or ended within that half).
float SwallowedSamples(std::span<const int32_t> pulses, std::span<const PulseRun> runs, size_t i,
                       const BitRule& rule, const RunLimits& limits) {
  const size_t beside = limits.UnderFirst ? i + 1 : i - 1;
  const float half = limits.Half[pulses[beside] >= rule.one_from];
  return static_cast<float>(runs[i - 1].Under + runs[i].Over + runs[i].Under) - half;
}

// The bit the length of a run over the threshold clearly gives, or -1.
int8_t RunBitOf(int32_t over, const RunLimits& limits) {
  const float halfway = (limits.Over[0] + limits.Over[1]) / 2;
  const float clear = (limits.Over[1] - limits.Over[0]) * kClearRunShare;
  if (clear <= 0) return -1;
  if (static_cast<float>(over) < halfway - clear) return 0;
  if (static_cast<float>(over) > halfway + clear) return 1;
  return -1;
}

}  // namespace

void ReadBlockBits(std::span<const int32_t> pulses, std::span<const PulseRun> runs,
                   const BitRule& rule, const BlockShape* shape, BlockBits& out) {
  out.Bits.clear();
  out.Margin.clear();
  out.Pulse.clear();
  out.Odd.clear();
  out.RunOdd.clear();
  out.Spans.clear();
  out.RunBit.clear();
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
  out.ZeroWave = limits.Wave[0];
  out.OneWave = limits.Wave[1];
  out.Bits.reserve(pulses.size());
  out.Margin.reserve(pulses.size());
  out.Pulse.reserve(pulses.size());
  for (size_t i = 0; i < pulses.size(); ++i) {
    const int32_t value = pulses[i];
    const auto position = static_cast<uint32_t>(out.Bits.size());
    const auto long_over = [&](size_t k) {
      return limits.LongestOver > 0 && k < pulses.size() && runs[k].Over > limits.LongestOver;
    };
    const bool long_under = limits.LongestUnder > 0 && runs[i].Under > limits.LongestUnder;
    // A run under the threshold beside a pulse that ran long is where that damage began or
    // ended: no more to mark.
    const bool short_under = limits.ShortestUnder > 0 && i + 1 < pulses.size() &&
                             runs[i].Under < limits.ShortestUnder && !long_over(i) &&
                             !long_over(i + 1);
    if (value <= rule.ignore_at_or_below) {
      AddOdd(out.Odd, position);
      continue;
    }
    if (value < odd_low || value > odd_high) AddOdd(out.Odd, position);
    if (long_over(i) || short_under) AddOdd(out.RunOdd, position);
    if (long_over(i) && i > 0 && i + 1 < pulses.size())
      out.Spans.push_back({position, SwallowedSamples(pulses, runs, i, rule, limits)});
    if (long_under || short_under) AddOdd(out.RunOdd, position + 1);
    out.Bits.push_back(value >= rule.one_from ? 1 : 0);
    if (limits.LongestOver > 0) out.RunBit.push_back(RunBitOf(runs[i].Over, limits));
    out.Margin.push_back(
        static_cast<float>(std::abs(std::log(std::max(value, 1)) - log_decision) / step));
    out.Pulse.push_back(static_cast<uint32_t>(i));
  }
}

}  // namespace morvandell
