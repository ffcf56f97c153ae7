// Block timings from the runs of samples over and under the threshold. A threshold off the
// middle shortens the runs on one side and lengthens those on the other, but a whole wave (one
// run of each) keeps its length: the pilot and the bits, whose two pulses are equal, are timed
// by whole waves. The sync's two pulses differ, so each is corrected by half the difference the
// pilot shows between its runs over and under the threshold. Heavy hiss cuts a run here and
// there where a wave crosses the threshold: a short run inside the pilot is no sync when the
// pilot goes on after it, and the bits are timed by the waves near the middle of each width.
#include "decoder/measure_timings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/sample_store.h"
#include "decoder/sample_runs.h"

namespace morvandell {
namespace {

constexpr double kTStatesPerSample = 3500000.0 / kStoreRate;
constexpr size_t kPilotFirst = 16;  // runs at the start that may still be settling
constexpr size_t kPilotRuns = 64;   // runs that give the pilot's middle length
constexpr double kSyncUnderPilot = 0.6;
constexpr double kPilotSpread = 0.25;  // pilot waves lie within a quarter of their middle
constexpr double kClusterRatio = 1.4;  // a 1 bit's wave is about twice a 0 bit's
constexpr double kZeroUnderPilot = 0.47;
constexpr size_t kFewestBits = 8;
constexpr size_t kMostBits = 256;  // bits timed: a few hundred waves give both widths
// After a short run that hiss cut out of the pilot, the pilot's waves go on: of the waves from
// the second after it on, at least kPilotAfterCut of kWavesAfterSync lie within kPilotResumes
// of the pilot's. No bit's wave does (a 1 bit's is 0.79 of it, a 0 bit's 0.39), while hiss
// that cuts one run in twenty leaves most of the pilot's waves whole.
constexpr size_t kWavesAfterSync = 16;
constexpr size_t kPilotAfterCut = 6;
constexpr double kPilotResumes = 0.12;
constexpr double kWidthSpread = 0.25;  // a bit's wave within a quarter of its width's middle

int32_t TStates(double samples) {
  return static_cast<int32_t>(std::lround(samples * kTStatesPerSample));
}

// The mean of the values within kWidthSpread of their median: a wave that hiss cut in two, or
// joined to its neighbour, leaves it as it is.
double MiddleMean(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  const double median = values[values.size() / 2];
  double sum = 0;
  int count = 0;
  for (double value : values)
    if (std::abs(value - median) <= median * kWidthSpread) {
      sum += value;
      ++count;
    }
  return sum / count;  // the median itself always counts
}

// Whether the pilot's waves go on after a short run at `r`: then hiss cut it out of the pilot.
// Needs kWavesAfterSync waves past r + 3 in `runs`.
bool PilotGoesOn(const std::vector<int32_t>& runs, size_t r, double middle) {
  size_t pilot = 0;
  for (size_t w = 0; w < kWavesAfterSync; ++w) {
    const double wave = runs[r + 4 + 2 * w] + runs[r + 5 + 2 * w];
    pilot += std::abs(wave - 2 * middle) <= 2 * middle * kPilotResumes;
  }
  return pilot >= kPilotAfterCut;
}

}  // namespace

std::optional<BlockTimings> MeasureBlockTimings(const MeasureRange& range, int64_t first_sample,
                                                int64_t last_sample, int32_t signal_from) {
  const int64_t first = first_sample - range.first_index;
  const int64_t end = last_sample + 1 - range.first_index;
  if (first < 0 || end > static_cast<int64_t>(range.count) || end <= first) return std::nullopt;
  SampleRuns reader(range.samples + first, static_cast<size_t>(end - first),
                    std::max<int32_t>(signal_from, 1));
  std::vector<int32_t> runs;
  int32_t run = 0;
  while (runs.size() < kPilotFirst + kPilotRuns && reader.Next(run)) runs.push_back(run);
  if (runs.size() < kPilotFirst + kPilotRuns) return std::nullopt;
  std::vector<int32_t> pilot_runs(runs.begin() + kPilotFirst, runs.end());
  std::nth_element(pilot_runs.begin(), pilot_runs.begin() + kPilotRuns / 2, pilot_runs.end());
  const double middle = pilot_runs[kPilotRuns / 2];
  // The sync is the first run well under the pilot's after which the pilot does not go on; the
  // bits after it are timed from their first kMostBits waves, which hold both widths on any
  // real block.
  size_t sync = 0;
  size_t candidate = 0;  // a short run whose waves after it are still to be read
  const size_t look_ahead = 4 + 2 * kWavesAfterSync;
  bool more = true;
  while (more && (sync == 0 || runs.size() < sync + 2 + 2 * kMostBits)) {
    more = reader.Next(run);
    if (more) runs.push_back(run);
    if (sync != 0) continue;
    if (candidate != 0 && (runs.size() >= candidate + look_ahead || !more)) {
      if (!more || !PilotGoesOn(runs, candidate, middle)) sync = candidate;
      // Runs after a cut one are searched again for the real sync.
      const size_t from = candidate + 1;
      candidate = 0;
      for (size_t r = from; sync == 0 && candidate == 0 && r < runs.size(); ++r)
        if (runs[r] < middle * kSyncUnderPilot) candidate = r;
      continue;
    }
    if (more && candidate == 0 && run < middle * kSyncUnderPilot) candidate = runs.size() - 1;
  }
  if (sync == 0 || sync + 2 + 2 * kFewestBits > runs.size()) return std::nullopt;

  // The pilot: its whole waves past the settling runs (a run longer than a wave, where the
  // tone grows out of a held level, is left out); the offset of the threshold from the runs
  // over it against those under it.
  double pilot_sum = 0;
  double over_minus_under = 0;
  int pilot_waves = 0;
  for (size_t r = kPilotFirst; r + 1 < sync; r += 2) {
    const double wave = runs[r] + runs[r + 1];
    if (std::abs(wave - 2 * middle) > 2 * middle * kPilotSpread) continue;
    pilot_sum += wave;
    over_minus_under += runs[r] - runs[r + 1];
    ++pilot_waves;
  }
  if (pilot_waves == 0) return std::nullopt;
  const double offset = over_minus_under / (2.0 * pilot_waves);
  const bool sync_over = sync % 2 == 0;  // runs alternate, the first one over the threshold

  BlockTimings timings;
  const double pilot_pulse = pilot_sum / (2.0 * pilot_waves);
  timings.Pilot = TStates(pilot_pulse);
  // The pilot's length over its pulse's: a run that hiss cut in three adds no pulses.
  double pilot_length = 0;
  for (size_t r = 0; r < sync; ++r) pilot_length += runs[r];
  timings.PilotPulses = static_cast<int32_t>(std::lround(pilot_length / pilot_pulse));
  timings.Sync1 = TStates(runs[sync] + (sync_over ? -offset : offset));
  timings.Sync2 = TStates(runs[sync + 1] + (sync_over ? offset : -offset));

  // The bits: one wave each, split where their lengths cluster.
  std::vector<double> waves;
  for (size_t r = sync + 2; r + 1 < runs.size(); r += 2) waves.push_back(runs[r] + runs[r + 1]);
  std::vector<double> sorted = waves;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  const double median = sorted[sorted.size() / 2];
  size_t longer = 0;
  size_t shorter = 0;
  for (double wave : waves) {
    longer += wave >= median * kClusterRatio;
    shorter += wave * kClusterRatio <= median;
  }
  // The median is a 0 bit's wave when the other cluster lies above it; a uniform block's
  // width against the pilot's says which bit it holds (a ROM 0 bit is 0.39 of the pilot).
  const bool median_is_zero =
      longer == 0 && shorter == 0 ? median < 2 * middle * kZeroUnderPilot : longer >= shorter;
  const double decision = median_is_zero ? median * std::sqrt(2.0) : median / std::sqrt(2.0);
  std::vector<double> zeros;
  std::vector<double> ones;
  for (double wave : waves) (wave >= decision ? ones : zeros).push_back(wave);
  // A uniform block shows one width; the other is the coding's, twice or half of it.
  const double zero = zeros.empty() ? MiddleMean(ones) / 2 : MiddleMean(zeros);
  const double one = ones.empty() ? MiddleMean(zeros) * 2 : MiddleMean(ones);
  timings.Zero = TStates(zero / 2);
  timings.One = TStates(one / 2);
  return timings;
}

}  // namespace morvandell
