// Conditioning: zero-phase high-pass (mean and hum) and low-pass (hiss) filters, then a level
// normaliser driven by a two-sided peak envelope.
#include "decoder/conditioning.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace morvandell {
namespace {

constexpr double kRate = 22050.0;
// Mains hum is 50 or 60 Hz; the Spectrum's slowest wave (the pilot) is about 800 Hz.
constexpr double kHumCutHz = 250.0;
// The envelope falls by half in about 3.5 ms: a few waves, far shorter than a dropout.
constexpr double kEnvelopeReleaseSeconds = 0.005;
// The tape's usual level: the envelope reached by this share of the samples.
constexpr double kUsualLevelQuantile = 0.9;
// The hiss between blocks: the envelope under which this share of the samples lies (the quiet
// stretches are rarely less of a recording).
constexpr double kHissQuantile = 0.05;
// Below the quiet level the gain falls instead of rising, so that hiss is not raised to the
// level of the waves: this many times the hiss, held between two shares of the usual level (a
// stretch of long blocks may have so little silence that its "hiss" is the tape's own level).
constexpr double kQuietOverHiss = 2.5;
constexpr double kQuietLeastShare = 0.08;
constexpr double kQuietMostShare = 0.35;
// The peak envelope of heavy hiss reaches the quiet level at every loud spike, and such a
// spike would be raised to the waves' level. The mean distance from the centre over a few
// waves tells hiss from waves far better (hiss's mean is a third of its peaks, a square wave's
// nearly its peak), so it gates the copy too: where it lies under this many times its level in
// the quiet stretches, the gain falls with its square. It never gates a stretch that reaches
// this share of its usual level; under faint hiss the gate lies far below a dropout's level.
constexpr double kGateOverHiss = 4;
constexpr double kGateMostShare = 0.5;
// The gate needs quiet stretches: where the mean's low level reaches this share of its usual
// one, that level is the tape's own (a long block with little silence around it), and a
// dropout in it must keep its gain, so nothing is gated.
constexpr double kGateHissMostShare = 0.3;
// The mean is taken over this many samples on each side: about 3 ms, a few waves of the pilot.
constexpr size_t kMeanRadius = 32;
// The copy is worked on as 16-bit values, this many to a sample step (an hour's copy holds four
// bytes a sample while it is made): the filters' overshoot stays far inside the 16-bit range and
// a step of 1/32 far under what the 8-bit result shows.
constexpr double kUnitsPerStep = 32.0;
constexpr double kLargestUnits = 32767.0;
constexpr int kHistogramBins = 4096;
constexpr int kUnitsPerBin = 4;  // the envelope stays under 4096 x 4 units (twice 255 steps)

// `value` rounded to the nearest whole number, ties to even, as std::nearbyint rounds in the
// default mode, for |value| < 2^51. Adding and taking away 1.5 x 2^52 leaves no fraction to
// keep (the compiler may not fold the two away without -ffast-math, which the build never uses);
// unlike std::nearbyint it needs no call into the maths library, which for an hour's copy (five
// roundings a sample) was most of the time.
inline double RoundedHalfEven(double value) {
  constexpr double kShift = 6755399441055744.0;  // 1.5 x 2^52
  return (value + kShift) - kShift;
}

// A second-order Butterworth section (bilinear transform), run forward then backward so that
// the waves keep their shape and place.
struct Biquad {
  double b0, b1, b2, a1, a2;

  static Biquad Make(double cut_hz, bool high_pass) {
    const double w = 2.0 * std::numbers::pi * cut_hz / kRate;
    const double alpha = std::sin(w) / std::numbers::sqrt2;  // Q = 1/sqrt(2)
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    const double b_side = high_pass ? (1.0 + c) / 2.0 : (1.0 - c) / 2.0;
    const double b_mid = high_pass ? -(1.0 + c) : 1.0 - c;
    return {b_side / a0, b_mid / a0, b_side / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
  }

  void Run(std::vector<int16_t>& x, ptrdiff_t first, ptrdiff_t step) const {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t n = 0; n < x.size(); ++n) {
      int16_t& v = x[static_cast<size_t>(first + static_cast<ptrdiff_t>(n) * step)];
      const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1;
      x1 = v;
      y2 = y1;
      y1 = y;
      // Clamping before rounding gives what rounding before clamping gives: the bounds are whole.
      v = static_cast<int16_t>(RoundedHalfEven(std::clamp(y, -kLargestUnits, kLargestUnits)));
    }
  }

  void RunBothWays(std::vector<int16_t>& x) const {
    Run(x, 0, 1);
    Run(x, static_cast<ptrdiff_t>(x.size()) - 1, -1);
  }
};

// The lower of a forward and a backward peak follower: it rises at once at a loud wave and
// falls within a few waves on either side of a dropout, so the dropout's own level is seen.
void TwoSidedEnvelope(const std::vector<int16_t>& x, std::vector<uint16_t>& envelope) {
  const auto decay = static_cast<float>(std::exp(-1.0 / (kEnvelopeReleaseSeconds * kRate)));
  float level = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    level = std::max(static_cast<float>(std::abs(x[i])), level * decay);
    envelope[i] = static_cast<uint16_t>(level);
  }
  level = 0;
  for (size_t i = x.size(); i-- > 0;) {
    level = std::max(static_cast<float>(std::abs(x[i])), level * decay);
    envelope[i] = std::min(envelope[i], static_cast<uint16_t>(level));
  }
}

using LevelHistogram = std::array<size_t, kHistogramBins>;

// The levels under which the shares `low` and `high` of the `count` counted levels lie.
std::pair<float, float> Quantiles(const LevelHistogram& histogram, size_t count, double low,
                                  double high) {
  const auto level_of = [&](double share) {
    const auto wanted = static_cast<size_t>(share * static_cast<double>(count));
    size_t seen = 0;
    for (size_t bin = 0; bin < kHistogramBins; ++bin) {
      seen += histogram[bin];
      if (seen > wanted) return (static_cast<float>(bin) + 0.5f) * kUnitsPerBin;
    }
    return static_cast<float>(kHistogramBins * kUnitsPerBin);
  };
  return {level_of(low), level_of(high)};
}

// The envelope levels under which the shares `low` and `high` of the samples lie.
std::pair<float, float> EnvelopeQuantiles(const std::vector<uint16_t>& envelope, double low,
                                          double high) {
  LevelHistogram histogram{};
  for (const uint16_t e : envelope)
    ++histogram[std::min<size_t>(e / kUnitsPerBin, kHistogramBins - 1)];
  return Quantiles(histogram, envelope.size(), low, high);
}

// Calls visit(i, mean) for each sample i in order, the mean being that of |x| over the samples
// within kMeanRadius of it (fewer near the ends): a running sum, so each step costs the same
// and nothing is stored.
template <class Visit>
void ForEachMean(const std::vector<int16_t>& x, Visit visit) {
  const size_t n = x.size();
  int64_t sum = 0;
  size_t added = 0;  // the sum holds |x| of the samples [removed, added)
  size_t removed = 0;
  const auto add = [&] { sum += std::abs(x[added++]); };
  const auto mean = [&] { return static_cast<float>(sum) / static_cast<float>(added - removed); };
  while (added < std::min(kMeanRadius, n)) add();
  size_t i = 0;
  // The window grows at the start, slides in the middle and shrinks at the end.
  for (; i < n && i <= kMeanRadius && added < n; ++i) {
    add();
    visit(i, mean());
  }
  const float full = static_cast<float>(2 * kMeanRadius + 1);
  for (; added < n; ++i) {
    sum += std::abs(x[added++]) - std::abs(x[removed++]);
    visit(i, static_cast<float>(sum) / full);
  }
  for (; i < n; ++i) {
    if (i > kMeanRadius) sum -= std::abs(x[removed++]);
    visit(i, mean());
  }
}

// The level under which the mean gates the copy: from the mean's levels in the quiet stretches
// and at the tape's usual level; 0 where nothing is gated.
float GateLevel(const std::vector<int16_t>& x) {
  LevelHistogram histogram{};
  ForEachMean(x, [&](size_t, float mean) {
    ++histogram[std::min<size_t>(static_cast<size_t>(mean) / kUnitsPerBin, kHistogramBins - 1)];
  });
  const auto [hiss, usual] = Quantiles(histogram, x.size(), kHissQuantile, kUsualLevelQuantile);
  if (hiss >= kGateHissMostShare * usual) return 0;
  return static_cast<float>(std::min(kGateOverHiss * hiss, kGateMostShare * usual));
}

}  // namespace

std::vector<uint8_t> ConditionedCopy(std::span<const uint8_t> samples, const Progress& progress,
                                     double hiss_cut_hz) {
  std::vector<uint8_t> out(samples.size(), 128);
  if (samples.empty()) return out;
  // The work in passes over the samples of about equal cost (the mean, each filter and the
  // envelope two, the gate and the gain one): `passed(n)` reports n of them done.
  constexpr double kPasses = 9;
  const auto passed = [&](int n) { return progress.Report(n / kPasses); };
  double sum = 0;
  for (const uint8_t s : samples) sum += s;
  const double mean = sum / static_cast<double>(samples.size());
  std::vector<int16_t> x(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    x[i] = static_cast<int16_t>(RoundedHalfEven((samples[i] - mean) * kUnitsPerStep));
  if (!passed(1)) return {};
  Biquad::Make(kHumCutHz, true).RunBothWays(x);
  if (!passed(3)) return {};
  Biquad::Make(hiss_cut_hz, false).RunBothWays(x);
  if (!passed(5)) return {};

  std::vector<uint16_t> envelope(x.size());
  TwoSidedEnvelope(x, envelope);
  if (!passed(7)) return {};
  const auto [hiss, usual] = EnvelopeQuantiles(envelope, kHissQuantile, kUsualLevelQuantile);
  const auto quiet = static_cast<float>(
      std::clamp(kQuietOverHiss * hiss, kQuietLeastShare * usual, kQuietMostShare * usual));
  if (quiet <= 0) return out;
  // Gains in steps of the result per unit of the copy.
  const float peak = kConditionedPeak;
  const float full_gain = peak / quiet;
  const float gate = GateLevel(x);
  if (!passed(8)) return {};
  const float gate_gain = gate > 0 ? 1.0f / gate : 0.0f;
  ForEachMean(x, [&](size_t i, float mean) {
    const float e = std::max<float>(envelope[i], 1.0f);
    // Above the quiet level the peaks are brought to kConditionedPeak; below it the gain falls
    // with the square of the level, so faint hiss stays far under the waves.
    const float ratio = e / quiet;
    const float gated = gate > 0 ? std::min(mean * gate_gain, 1.0f) : 1.0f;
    const float gain = (e >= quiet ? peak / e : full_gain * ratio * ratio) * gated * gated;
    const float v = std::clamp(128.0f + static_cast<float>(x[i]) * gain, 1.0f, 255.0f);
    out[i] = static_cast<uint8_t>(RoundedHalfEven(v));
  });
  return out;
}

}  // namespace morvandell
