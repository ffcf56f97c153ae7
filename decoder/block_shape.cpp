// A block's own reading of its bits. The pilot's middle value is the block's yardstick: the
// sync pulse is the first pulse well under it, the data follows. The data pulses' middle value
// is one cluster; the other is looked for about twice above it (the 1 bits) and about half
// below it (the 0 bits), and the side that holds more pulses has it. A block with no second
// cluster is uniform, and its width against the pilot says which bit it holds: a ROM 0 bit is
// 0.39 of the pilot, a 1 bit 0.79; the usual faster loaders keep these proportions or shorten
// the bits further (0.28 and 0.55).
#include "decoder/block_shape.h"

#include <algorithm>
#include <cmath>

namespace morvandell {
namespace {

constexpr size_t kFewestPulses = 64;     // shorter bursts are no block with a pilot
constexpr size_t kPilotFirst = 8;        // the pilot's first pulses may still be settling
constexpr size_t kPilotCount = 32;       // pulses that give the pilot's middle value
constexpr double kPilotSpread = 0.25;    // pilot pulses lie within a quarter of their middle
constexpr double kSteadyPilot = 0.9;     // and this share of them does
constexpr double kSyncUnderPilot = 0.6;  // the sync pulse lies under this share of the pilot
constexpr double kNoiseUnderPilot = 0.1;
constexpr double kClusterRatio = 1.4;   // the other cluster lies at least this far away
constexpr double kFarthestRatio = 3.5;  // and at most this far below
constexpr double kZeroUnderPilot = 0.47;
constexpr double kUniformStep = 1.5;   // a uniform block's decision, this far from its width
constexpr double kIgnoreOfZero = 0.4;  // under 40 % of the 0 bits' width: noise
constexpr size_t kFewestInCluster = 4;
// A dropout inside the pilot gives pulses that read like a sync and data, and then the pilot
// comes back: such a pulse is no sync. The pilot has come back where a long window of its
// pulses lies close to its middle value (closer than a ROM 1 bit, 0.79 of it, ever does).
constexpr size_t kResumedWindow = 256;
constexpr size_t kResumedInWindow = 224;
constexpr double kResumedSpread = 0.12;
constexpr size_t kLongestDropout = 4096;  // pulses searched for the pilot's return
// Late in a pilot too little of it may follow a short dropout to fill the window: there a run
// of its pulses, all close to its middle value and starting right after the dropout, shows it.
constexpr size_t kResumedRun = 24;
constexpr size_t kShortDropout = 64;  // pulses within which such a run must start
constexpr size_t kMostBitsClustered = 16384;

int32_t Median(std::vector<int32_t>::iterator first, std::vector<int32_t>::iterator last) {
  const auto middle = first + (last - first) / 2;
  std::nth_element(first, middle, last);
  return *middle;
}

int32_t Scaled(int32_t value, double factor) {
  return static_cast<int32_t>(std::lround(value * factor));
}

// The pilot's middle value, or 0 when the block does not start with a steady tone.
int32_t PilotOf(std::span<const int32_t> pulses, std::vector<int32_t>& scratch) {
  scratch.assign(pulses.begin() + kPilotFirst, pulses.begin() + kPilotFirst + kPilotCount);
  const int32_t pilot = Median(scratch.begin(), scratch.end());
  const auto steady = std::count_if(scratch.begin(), scratch.end(), [pilot](int32_t value) {
    return std::abs(value - pilot) <= pilot * kPilotSpread;
  });
  return steady >= kSteadyPilot * kPilotCount ? pilot : 0;
}

// The data pulses' clusters; `scratch` holds the data pulses over the noise.
void FindClusters(std::vector<int32_t>& scratch, BlockShape& shape) {
  const int32_t middle = Median(scratch.begin(), scratch.end());
  const auto above = std::partition(scratch.begin(), scratch.end(), [middle](int32_t value) {
    return value < middle * kClusterRatio;
  });
  const auto below_end = std::partition(scratch.begin(), above, [middle](int32_t value) {
    return value * kClusterRatio <= middle && value * kFarthestRatio > middle;
  });
  const auto above_count = static_cast<size_t>(scratch.end() - above);
  const auto below_count = static_cast<size_t>(below_end - scratch.begin());
  if (std::max(above_count, below_count) < kFewestInCluster) {
    if (middle < shape.Pilot * kZeroUnderPilot) {
      shape.Zero = middle;
      shape.Decision = Scaled(middle, kUniformStep);
    } else {
      shape.One = middle;
      shape.Decision = Scaled(middle, 1 / kUniformStep);
    }
  } else {
    if (above_count >= below_count) {
      shape.Zero = middle;
      shape.One = Median(above, scratch.end());
    } else {
      shape.Zero = Median(scratch.begin(), below_end);
      shape.One = middle;
    }
    shape.Decision =
        static_cast<int32_t>(std::lround(std::sqrt(static_cast<double>(shape.Zero) * shape.One)));
  }
  shape.Ignore =
      shape.Zero > 0 ? Scaled(shape.Zero, kIgnoreOfZero) : Scaled(shape.One, kIgnoreOfZero / 2);
}

// Where the pilot comes back after pulse `from`, or 0 when it does not within kLongestDropout.
size_t PilotResumes(std::span<const int32_t> pulses, size_t from, int32_t pilot) {
  const auto steady = [pilot](int32_t value) {
    return std::abs(value - pilot) <= pilot * kResumedSpread;
  };
  const size_t end = std::min(pulses.size(), from + kLongestDropout + kResumedWindow);
  size_t in_window = 0;
  size_t run = 0;
  for (size_t i = from; i < end; ++i) {
    in_window += steady(pulses[i]);
    if (i >= from + kResumedWindow) in_window -= steady(pulses[i - kResumedWindow]);
    if (i + 1 >= from + kResumedWindow && in_window >= kResumedInWindow)
      return i + 1 - kResumedWindow;
    run = steady(pulses[i]) ? run + 1 : 0;
    if (run == kResumedRun && i + 1 - kResumedRun <= from + kShortDropout)
      return i + 1 - kResumedRun;
  }
  return 0;
}

}  // namespace

BlockShape ShapeOfBlock(std::span<const int32_t> pulses, std::vector<int32_t>& scratch) {
  BlockShape shape;
  if (pulses.size() < kFewestPulses) return shape;
  shape.Pilot = PilotOf(pulses, scratch);
  if (shape.Pilot == 0) return shape;
  shape.NoiseBelow = Scaled(shape.Pilot, kNoiseUnderPilot);
  const int32_t sync_under = Scaled(shape.Pilot, kSyncUnderPilot);
  size_t sync = kPilotFirst + kPilotCount;
  while (true) {
    while (sync < pulses.size() && (pulses[sync] >= sync_under || pulses[sync] <= shape.NoiseBelow))
      ++sync;
    if (sync + 1 >= pulses.size()) return shape;
    const size_t resumed = PilotResumes(pulses, sync + 1, shape.Pilot);
    if (resumed == 0) break;
    sync = resumed;
    shape.PilotBroken = true;
  }
  shape.DataFirst = sync + 1;
  scratch.clear();
  // The first bits hold both widths on any real block (a blank screen's flag byte is all 1
  // bits): the clusters are found among them.
  const size_t end = std::min(pulses.size(), shape.DataFirst + kMostBitsClustered);
  for (size_t i = shape.DataFirst; i < end; ++i)
    if (pulses[i] > shape.NoiseBelow) scratch.push_back(pulses[i]);
  if (scratch.empty()) return shape;
  FindClusters(scratch, shape);
  shape.Found = true;
  return shape;
}

bool DecisionMissesData(const BlockShape& shape, const DecisionTally& tally) {
  if (!shape.Found) return false;
  // A few pulses near the decision may read either way; a cluster read wrong may not.
  const size_t smaller =
      shape.TwoWidths() ? std::min(tally.Ones, tally.Counted - tally.Ones) : tally.Counted;
  return tally.Missed > std::max<size_t>(2, smaller / 4);
}

}  // namespace morvandell
