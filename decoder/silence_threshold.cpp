// Silence threshold from a histogram of window peaks, split in two classes by Otsu's method.
#include "decoder/silence_threshold.h"

#include <algorithm>
#include <array>

namespace morvandell {
namespace {

// 256 samples: about 12 ms, longer than any Spectrum half wave, shorter than the 201 silent
// samples that end a block, so a quiet stretch gives windows of hiss alone.
constexpr size_t kWindow = 256;
constexpr int32_t kHissMargin = 4;         // levels kept between the loudest hiss and threshold
constexpr int32_t kLeastClassSpread = 16;  // classes closer than this are one class
constexpr double kHissPeakShare = 0.99;    // loudest hiss: this share of quiet windows below it
constexpr int32_t kSilenceLevel = 128;
constexpr size_t kRestStride = 3;  // every third sample shows the resting level

using Histogram = std::array<uint64_t, 256>;

// The largest of `count` samples (at least one), in a loop the compiler vectorises.
uint8_t Peak(const uint8_t* samples, size_t count) {
  uint8_t peak = 0;
  for (size_t i = 0; i < count; ++i) peak = std::max(peak, samples[i]);
  return peak;
}

Histogram WindowPeaks(std::span<const uint8_t> samples) {
  Histogram peaks{};
  for (size_t start = 0; start < samples.size(); start += kWindow)
    ++peaks[Peak(samples.data() + start, std::min(kWindow, samples.size() - start))];
  return peaks;
}

// The first level of the loud class: the split with the largest variance between classes.
int OtsuSplit(const Histogram& peaks) {
  double total = 0, weighted_total = 0;
  for (int level = 0; level < 256; ++level) {
    total += static_cast<double>(peaks[level]);
    weighted_total += level * static_cast<double>(peaks[level]);
  }
  double below = 0, weighted_below = 0, best_variance = -1;
  int best = 0;
  for (int split = 1; split < 256; ++split) {
    below += static_cast<double>(peaks[split - 1]);
    weighted_below += (split - 1) * static_cast<double>(peaks[split - 1]);
    const double above = total - below;
    if (below == 0 || above == 0) continue;
    const double mean_below = weighted_below / below;
    const double mean_above = (weighted_total - weighted_below) / above;
    const double variance = below * above * (mean_above - mean_below) * (mean_above - mean_below);
    if (variance > best_variance) {
      best_variance = variance;
      best = split;
    }
  }
  return best;
}

// The level under which `share` of the windows from `first` to `last` lie.
int Percentile(const Histogram& peaks, int first, int last, double share) {
  uint64_t count = 0;
  for (int level = first; level <= last; ++level) count += peaks[level];
  const auto wanted = static_cast<uint64_t>(share * static_cast<double>(count));
  uint64_t seen = 0;
  for (int level = first; level <= last; ++level) {
    seen += peaks[level];
    if (seen > wanted) return level;
  }
  return last;
}

// The samples at or above the silence level in the windows whose peak is `loud_from` or more,
// every kRestStride-th one: enough to show the levels, cheap on an hour's recording.
Histogram UpperSamplesOfLoudWindows(std::span<const uint8_t> samples, int loud_from) {
  Histogram upper{};
  for (size_t start = 0; start < samples.size(); start += kWindow) {
    const size_t count = std::min(kWindow, samples.size() - start);
    if (Peak(samples.data() + start, count) < loud_from) continue;
    for (size_t i = start; i < start + count; i += kRestStride)
      if (samples[i] >= kSilenceLevel) ++upper[samples[i]];
  }
  return upper;
}

// The top of the level the signal rests at between its pulses: the lower class of the samples
// over the silence level in the loud windows. Square waves rest at the silence level; a
// recording coupled through a capacitor rests above it after each burst of pulses, where the
// windows' peaks never show it.
int RestingTop(std::span<const uint8_t> samples, int loud_from) {
  const Histogram upper = UpperSamplesOfLoudWindows(samples, loud_from);
  const int split = OtsuSplit(upper);
  return split <= kSilenceLevel ? kSilenceLevel : Percentile(upper, 0, split - 1, kHissPeakShare);
}

int32_t ChooseThreshold(std::span<const uint8_t> samples, bool over_rest) {
  if (samples.empty()) return kDefaultSilenceThreshold;
  const Histogram peaks = WindowPeaks(samples);
  const int split = OtsuSplit(peaks);
  if (split <= 0) return kDefaultSilenceThreshold;
  const int hiss = Percentile(peaks, 0, split - 1, kHissPeakShare);
  const int signal = Percentile(peaks, split, 255, 0.5);
  if (signal <= kSilenceLevel) return kDefaultSilenceThreshold;
  // A quiet recording whose waves barely reach the default: halfway between hiss and waves.
  if (signal < kDefaultSilenceThreshold + kHissMargin && signal - hiss >= kHissMargin)
    return hiss + (signal - hiss) / 2;
  if (signal - hiss < kLeastClassSpread) return kDefaultSilenceThreshold;
  const int32_t rest = over_rest ? std::max(hiss, RestingTop(samples, split)) : hiss;
  const int32_t highest = rest + (signal - rest) / 2;
  return std::min(std::max(kDefaultSilenceThreshold, rest + kHissMargin), highest);
}

}  // namespace

int32_t ChooseSilenceThreshold(std::span<const uint8_t> samples) {
  return ChooseThreshold(samples, false);
}

int32_t ChooseThresholdOverRest(std::span<const uint8_t> samples) {
  return ChooseThreshold(samples, true);
}

}  // namespace morvandell
