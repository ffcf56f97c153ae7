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
// The fastest wave (a 0 bit) is about 2 kHz; hiss above this is only noise.
constexpr double kHissCutHz = 5000.0;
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
constexpr int kHistogramBins = 4096;
constexpr double kHistogramTop = 256.0;  // the envelope never exceeds twice 128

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

  template <class Index>
  void Run(std::vector<float>& x, Index first, Index step, size_t count) const {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t n = 0; n < count; ++n) {
      float& v = x[static_cast<size_t>(first + static_cast<Index>(n) * step)];
      const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1;
      x1 = v;
      y2 = y1;
      y1 = y;
      v = static_cast<float>(y);
    }
  }

  void RunBothWays(std::vector<float>& x) const {
    const auto n = static_cast<ptrdiff_t>(x.size());
    Run<ptrdiff_t>(x, 0, 1, x.size());
    Run<ptrdiff_t>(x, n - 1, -1, x.size());
  }
};

// The lower of a forward and a backward peak follower: it rises at once at a loud wave and
// falls within a few waves on either side of a dropout, so the dropout's own level is seen.
void TwoSidedEnvelope(const std::vector<float>& x, std::vector<float>& envelope) {
  const auto decay = static_cast<float>(std::exp(-1.0 / (kEnvelopeReleaseSeconds * kRate)));
  float level = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    level = std::max(std::fabs(x[i]), level * decay);
    envelope[i] = level;
  }
  level = 0;
  for (size_t i = x.size(); i-- > 0;) {
    level = std::max(std::fabs(x[i]), level * decay);
    envelope[i] = std::min(envelope[i], level);
  }
}

// The envelope levels under which the shares `low` and `high` of the samples lie.
std::pair<float, float> EnvelopeQuantiles(const std::vector<float>& envelope, double low,
                                          double high) {
  std::array<size_t, kHistogramBins> histogram{};
  constexpr double kScale = kHistogramBins / kHistogramTop;
  for (const float e : envelope)
    ++histogram[std::min<size_t>(static_cast<size_t>(e * kScale), kHistogramBins - 1)];
  const auto level_of = [&](double share) {
    const auto wanted = static_cast<size_t>(share * static_cast<double>(envelope.size()));
    size_t seen = 0;
    for (size_t bin = 0; bin < kHistogramBins; ++bin) {
      seen += histogram[bin];
      if (seen > wanted) return static_cast<float>((static_cast<double>(bin) + 0.5) / kScale);
    }
    return static_cast<float>(kHistogramTop);
  };
  return {level_of(low), level_of(high)};
}

}  // namespace

std::vector<uint8_t> ConditionedCopy(std::span<const uint8_t> samples) {
  std::vector<uint8_t> out(samples.size(), 128);
  if (samples.empty()) return out;
  double sum = 0;
  for (const uint8_t s : samples) sum += s;
  const auto mean = static_cast<float>(sum / static_cast<double>(samples.size()));
  std::vector<float> x(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) x[i] = static_cast<float>(samples[i]) - mean;
  Biquad::Make(kHumCutHz, true).RunBothWays(x);
  Biquad::Make(kHissCutHz, false).RunBothWays(x);

  std::vector<float> envelope(x.size());
  TwoSidedEnvelope(x, envelope);
  const auto [hiss, usual] = EnvelopeQuantiles(envelope, kHissQuantile, kUsualLevelQuantile);
  const auto quiet = static_cast<float>(
      std::clamp(kQuietOverHiss * hiss, kQuietLeastShare * usual, kQuietMostShare * usual));
  if (quiet <= 0) return out;
  const float full_gain = kConditionedPeak / quiet;
  for (size_t i = 0; i < x.size(); ++i) {
    const float e = envelope[i];
    // Above the quiet level the peaks are brought to kConditionedPeak; below it the gain falls
    // with the square of the level, so faint hiss stays far under the waves.
    const float ratio = e / quiet;
    const float gain = e >= quiet ? kConditionedPeak / e : full_gain * ratio * ratio;
    const float v = std::clamp(std::nearbyint(128.0f + x[i] * gain), 1.0f, 255.0f);
    out[i] = static_cast<uint8_t>(v);
  }
  return out;
}

}  // namespace morvandell
