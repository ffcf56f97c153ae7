// Window levels of the silences, the noise floor they share, and the silences above it.
#include "decoder/loud_silences.h"

#include <algorithm>
#include <cmath>

namespace morvandell {
namespace {

constexpr int64_t kSamplesPerMs = kStoreRate / 1000;

int64_t Samples(int64_t ms) { return ms * kSamplesPerMs; }

// The RMS of `count` samples about their mean.
double WindowLevel(const uint8_t* samples, size_t count) {
  // 8-bit squares are at most 65025, so 64-bit sums hold any window. For alternating 126 and 130,
  // the mean is 128, the mean square is 16388 and the level is sqrt(16388 - 16384) = 2.
  int64_t sum = 0;
  int64_t squares = 0;
  for (size_t i = 0; i < count; ++i) {
    const int64_t value = samples[i];
    sum += value;
    squares += value * value;
  }
  const double n = static_cast<double>(count);
  const double mean = static_cast<double>(sum) / n;
  // Rounding can make the variance slightly negative, so it is floored at 0 before the square
  // root.
  return std::sqrt(std::max(static_cast<double>(squares) / n - mean * mean, 0.0));
}

// The levels of the whole windows of a silence, in order.
std::vector<double> WindowLevels(std::span<const uint8_t> samples, const SilenceStretch& silence) {
  std::vector<double> levels;
  // A trailing part shorter than a window is dropped: a silence 2.5 windows long gives 2 levels.
  const auto end = std::min<int64_t>(silence.End, static_cast<int64_t>(samples.size()));
  const auto window = static_cast<int64_t>(kLevelWindowSamples);
  for (int64_t first = std::max<int64_t>(silence.Begin, 0); first + window <= end; first += window)
    levels.push_back(WindowLevel(samples.data() + first, kLevelWindowSamples));
  return levels;
}

// Takes the levels by value because nth_element reorders them. With 25 levels, index 2 is picked,
// the third-lowest. Callers pass only non-empty lists.
double QuietLevel(std::vector<double> levels) {
  const auto nth = levels.begin() + static_cast<ptrdiff_t>(kQuietShare * levels.size());
  std::nth_element(levels.begin(), nth, levels.end());
  return *nth;
}

// Whether `levels` stay at or above `loud` for kSoundAboveFloorMs in a row.
bool HoldsLoudRun(const std::vector<double>& levels, double loud) {
  // Rounded up, so 300 ms needs 15 windows of 20 ms.
  const auto windows_needed =
      static_cast<size_t>((Samples(kSoundAboveFloorMs) + kLevelWindowSamples - 1) /
                          static_cast<int64_t>(kLevelWindowSamples));
  size_t run = 0;
  for (const double level : levels) {
    // Any window below `loud` restarts the count.
    run = level >= loud ? run + 1 : 0;
    if (run >= windows_needed) return true;
  }
  return false;
}

}  // namespace

std::vector<SilenceStretch> SilenceStretches(const BlockList& list,
                                             std::pair<int64_t, int64_t> range) {
  std::vector<SilenceStretch> silences;
  int64_t cursor = range.first;
  size_t position = 0;
  for (const BlockEntry& entry : list) {
    ++position;
    if (entry.IsData()) {
      // A data entry without a known last sample leaves the cursor where it was.
      if (entry.LastSample >= 0) cursor = entry.LastSample + 1;
      continue;
    }
    // Inserted silences neither yield a stretch nor move the cursor.
    if (entry.Inserted) continue;
    // The next data entry's first sample bounds the silence.
    int64_t bound = range.second;
    for (size_t next = position + 1; next <= list.size(); ++next)
      if (const BlockEntry* after = list.At(next); after->IsData() && after->FirstSample >= 0) {
        bound = after->FirstSample;
        break;
      }
    const auto length = static_cast<int64_t>(std::llround(entry.ShownSeconds * kStoreRate));
    // The end is never before the cursor and never past the next block. With cursor 1000, length
    // 500 and bound 1300, the end is 1300; a bound below the cursor gives an empty stretch.
    const int64_t end = std::clamp(cursor + length, cursor, std::max(bound, cursor));
    silences.push_back({position, cursor, end});
    // The next silence starts where this one ended, not where its own length would put it.
    cursor = end;
  }
  return silences;
}

double NoiseFloor(std::span<const uint8_t> samples, const std::vector<SilenceStretch>& silences) {
  std::vector<double> quiet_levels;
  for (const SilenceStretch& silence : silences) {
    if (silence.End - silence.Begin < Samples(kLeastFloorSilenceMs)) continue;
    std::vector<double> levels = WindowLevels(samples, silence);
    if (!levels.empty()) quiet_levels.push_back(QuietLevel(std::move(levels)));
  }
  if (quiet_levels.empty()) return kLeastNoiseFloor;
  // The lower median: with two silences, the quieter one.
  const auto median = quiet_levels.begin() + static_cast<ptrdiff_t>((quiet_levels.size() - 1) / 2);
  std::nth_element(quiet_levels.begin(), median, quiet_levels.end());
  return std::max(*median, kLeastNoiseFloor);
}

std::vector<SilenceStretch> SilencesAboveNoiseFloor(std::span<const uint8_t> samples,
                                                    const std::vector<SilenceStretch>& silences) {
  std::vector<SilenceStretch> loud;
  // When no silence is long enough, no sample is read, not even for the floor.
  const bool any_examined = std::any_of(silences.begin(), silences.end(), [](const auto& silence) {
    return silence.End - silence.Begin >= Samples(kExaminedSilenceMs);
  });
  if (!any_examined) return loud;
  // The floor draws on every silence of at least 100 ms, including those too short to be examined.
  // A floor of 4 makes 12 the loud level.
  const double floor = NoiseFloor(samples, silences);
  for (const SilenceStretch& silence : silences)
    if (silence.End - silence.Begin >= Samples(kExaminedSilenceMs) &&
        HoldsLoudRun(WindowLevels(samples, silence), kAboveFloorFactor * floor))
      loud.push_back(silence);
  return loud;
}

}  // namespace morvandell
