// Automatic trigger level: the pulse values of a recording form bands (short pulses, long
// pulses, the pilot, sometimes noise). On a logarithmic histogram, smoothed so that the
// sample-count steps within one band merge, the bands are modes. The short/long pair is the
// pair of neighbouring modes about twice apart whose weaker mode holds the most pulses; the
// trigger sits in the deepest valley between them. A pilot just above the long pulses is a
// mode of its own or merges with them, and never pairs with the short pulses past them.
#include "decoder/trigger_level.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace morvandell {
namespace {

constexpr int kBins = 256;
constexpr double kLargestValue = 10000.0;                        // pulse values run from 1 to 9999
constexpr double kBinsPerLog = kBins / 5.0 / 2.302585092994046;  // over ln(1)..ln(100000)
constexpr double kSmoothingBins = 2.5;  // standard deviation of the smoothing (about 9 %)
constexpr int kSmoothingRadius = 8;
constexpr double kModeFloor = 0.0005;     // a band holds at least 0.05 % of the pulses
constexpr double kFewestInMode = 4;       // and at least this many
constexpr double kMergeValley = 0.6;      // a valley above 60 % of the lower peak: one band
constexpr double kLowestPairRatio = 1.4;  // long pulses are about twice the short ones
constexpr double kHighestPairRatio = 3.5;
constexpr double kValleyTolerance = 0.02;  // of the lower peak: the valley floor's width
constexpr double kNoiseFraction = 0.4;     // under 40 % of the short pulses' value: noise

using Histogram = std::array<double, kBins>;

int BinOf(int32_t value) {
  return std::clamp(static_cast<int>(std::log(static_cast<double>(value)) * kBinsPerLog), 0,
                    kBins - 1);
}

double ValueAt(double bin) { return std::exp((bin + 0.5) / kBinsPerLog); }

Histogram Smooth(const Histogram& raw) {
  std::array<double, 2 * kSmoothingRadius + 1> kernel{};
  for (int d = -kSmoothingRadius; d <= kSmoothingRadius; ++d)
    kernel[d + kSmoothingRadius] = std::exp(-0.5 * d * d / (kSmoothingBins * kSmoothingBins));
  Histogram smooth{};
  for (int b = 0; b < kBins; ++b)
    for (int d = -kSmoothingRadius; d <= kSmoothingRadius; ++d)
      if (b + d >= 0 && b + d < kBins) smooth[b] += raw[b + d] * kernel[d + kSmoothingRadius];
  return smooth;
}

struct Mode {
  int peak;     // bin of the highest point
  int low = 0;  // first and last bin of its basin
  int high = 0;
  double mass = 0;
};

int LowestBetween(const Histogram& h, int from, int to) {
  return static_cast<int>(std::min_element(h.begin() + from, h.begin() + to + 1) - h.begin());
}

// Local maxima of the smoothed histogram, neighbours merged when the valley between them is
// shallow, with the pulses of each basin counted; bands of a few pulses are left out.
std::vector<Mode> FindModes(const Histogram& raw, const Histogram& h, size_t counted) {
  std::vector<Mode> modes;
  for (int b = 0; b < kBins; ++b) {
    const bool rises = b == 0 || h[b] > h[b - 1];
    const bool falls = b == kBins - 1 || h[b] >= h[b + 1];
    if (rises && falls && h[b] > 0) modes.push_back({b});
  }
  for (size_t i = 0; i + 1 < modes.size();) {
    const double valley = h[LowestBetween(h, modes[i].peak, modes[i + 1].peak)];
    if (valley > kMergeValley * std::min(h[modes[i].peak], h[modes[i + 1].peak])) {
      if (h[modes[i + 1].peak] > h[modes[i].peak]) modes[i].peak = modes[i + 1].peak;
      modes.erase(modes.begin() + static_cast<ptrdiff_t>(i) + 1);
    } else {
      ++i;
    }
  }
  for (size_t i = 0; i < modes.size(); ++i) {
    modes[i].low = i == 0 ? 0 : LowestBetween(h, modes[i - 1].peak, modes[i].peak) + 1;
    modes[i].high =
        i + 1 == modes.size() ? kBins - 1 : LowestBetween(h, modes[i].peak, modes[i + 1].peak);
    for (int b = modes[i].low; b <= modes[i].high; ++b) modes[i].mass += raw[b];
  }
  // A few stray pulses are no band: they neither pair nor stand between two bands.
  const double fewest = std::max(kFewestInMode, kModeFloor * static_cast<double>(counted));
  std::erase_if(modes, [&](const Mode& mode) { return mode.mass < fewest; });
  return modes;
}

// The middle (on the log scale) of the valley floor between two peaks.
double ValleyMiddle(const Histogram& h, int from, int to) {
  const int lowest = LowestBetween(h, from, to);
  const double floor = h[lowest] + kValleyTolerance * std::min(h[from], h[to]);
  int first = lowest;
  int last = lowest;
  while (first - 1 > from && h[first - 1] <= floor) --first;
  while (last + 1 < to && h[last + 1] <= floor) ++last;
  return (first + last) / 2.0;
}

}  // namespace

std::vector<TriggerLevels> TriggerLevelCandidates(std::span<const int32_t> pulse_values) {
  Histogram raw{};
  size_t counted = 0;
  for (int32_t value : pulse_values)
    if (value >= 1 && value < kLargestValue) {
      raw[BinOf(value)] += 1;
      ++counted;
    }
  if (counted == 0) return {};

  const Histogram smooth = Smooth(raw);
  const std::vector<Mode> modes = FindModes(raw, smooth, counted);
  struct Pair {
    size_t lower;
    double weight;
  };
  std::vector<Pair> pairs;
  for (size_t i = 0; i + 1 < modes.size(); ++i) {
    const double ratio = ValueAt(modes[i + 1].peak) / ValueAt(modes[i].peak);
    if (ratio >= kLowestPairRatio && ratio <= kHighestPairRatio)
      pairs.push_back({i, std::min(modes[i].mass, modes[i + 1].mass)});
  }
  // Heaviest first; of equal weights the lower pair, as a strict comparison would keep it.
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const Pair& a, const Pair& b) { return a.weight > b.weight; });

  std::vector<TriggerLevels> candidates;
  for (const Pair& pair : pairs) {
    const Mode& short_band = modes[pair.lower];
    const double middle = ValleyMiddle(smooth, short_band.peak, modes[pair.lower + 1].peak);
    TriggerLevels levels;
    levels.Slevel = static_cast<int32_t>(std::lround(ValueAt(middle)));
    levels.IgnoreLevel = static_cast<int32_t>(ValueAt(short_band.peak) * kNoiseFraction);
    candidates.push_back(levels);
  }
  return candidates;
}

Result<TriggerLevels> ChooseTriggerLevels(std::span<const int32_t> pulse_values) {
  if (std::none_of(pulse_values.begin(), pulse_values.end(),
                   [](int32_t value) { return value >= 1 && value < kLargestValue; }))
    return Error{"no pulses to choose a trigger level from"};
  const std::vector<TriggerLevels> candidates = TriggerLevelCandidates(pulse_values);
  if (candidates.empty()) return Error{"the pulse values do not form a short and a long band"};
  return candidates.front();
}

}  // namespace morvandell
