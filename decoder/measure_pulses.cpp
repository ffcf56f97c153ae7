// Pulse measuring and segmentation. Hot loops: one pass over the samples, no allocation
// beyond the pulse list's one reservation.
#include "decoder/measure_pulses.h"

#include <algorithm>
#include <string>

#include "common/huge_pages.h"
#include "decoder/convert.h"
#include "decoder/pilot_dip.h"

namespace morvandell {
namespace {

constexpr size_t kLevelTriggerEndSilence = 201;  // closes a block whose pulse hits the range end
constexpr int kRmsQuietLow = 126;                // the band around 128 the RMS scan passes over
constexpr int kRmsQuietHigh = 130;

// A sample at or above this counts as signal: the threshold, and never the value 0.
int32_t SignalFrom(int32_t silent_below) { return std::max<int32_t>(silent_below, 1); }

class Segmenter {
 public:
  Segmenter(const MeasureRange& range, Measurement& measurement, BlockList& list)
      : range_(range), m_(measurement), list_(list) {
    m_.BlockFirstPulse.push_back(0);
  }

  void AddPulse(size_t first, size_t end, int64_t value, bool raise_max) {
    if (value >= 1 && value <= kLargestPulseValue) {
      m_.PulseList.push_back(static_cast<int32_t>(value));
      if (raise_max) m_.PulseMax = std::max(m_.PulseMax, static_cast<int32_t>(value));
    }
    if (first_sample_ < 0) first_sample_ = range_.first_index + static_cast<int64_t>(first);
    last_sample_ = range_.first_index + static_cast<int64_t>(end) - 1;
  }

  // The pulses of the block still open.
  std::span<const int32_t> OpenPulses() const {
    return std::span(m_.PulseList).subspan(static_cast<size_t>(m_.BlockFirstPulse.back()));
  }

  // Ends the current data block; a silence of `silence` samples follows it (0: none).
  void CloseBlock(size_t silence) {
    const size_t number = m_.BlockLastPulse.size();
    m_.BlockLastPulse.push_back(PulseCount() - 1);
    list_.Append(MakeUndecodedEntry(number, first_sample_, last_sample_));
    m_.BlockEntryPosition.push_back(list_.size());
    if (silence > 0)
      list_.Append(MakeDecoderSilence(static_cast<int64_t>(silence), list_.size() + 1));
    m_.BlockFirstPulse.push_back(PulseCount());
    first_sample_ = last_sample_ = -1;
  }

  // At the end of the range: a block that holds pulses is closed there, unless the range has
  // no entry at all (then the whole range becomes the placeholder block).
  void Finish() {
    const bool open_block_has_pulses = m_.BlockFirstPulse.back() < PulseCount();
    if (open_block_has_pulses && !list_.empty()) {
      CloseBlock(0);
      return;
    }
    m_.OpenFirstSample = first_sample_;
    m_.OpenLastSample = last_sample_;
  }

 private:
  int32_t PulseCount() const { return static_cast<int32_t>(m_.PulseList.size()); }

  const MeasureRange& range_;
  Measurement& m_;
  BlockList& list_;
  int64_t first_sample_ = -1;
  int64_t last_sample_ = -1;
};

// Room for every pulse `count` samples can hold, at most one per two samples, so that the list
// never moves while it grows. Pages the pulses do not reach are never touched.
void ReserveForPulses(size_t count, Measurement& measurement) {
  std::vector<int32_t>& pulses = measurement.PulseList;
  pulses.reserve(count / 2 + 1);
  AdviseHugePages(pulses.data(), pulses.capacity() * sizeof(int32_t));
}

template <int32_t kMethod>
void SegmentRuns(const MeasureRange& range, size_t start, int32_t signal_from,
                 Measurement& measurement, BlockList& list) {
  const uint8_t* const w = range.samples;
  const size_t n = range.count;
  const auto is_signal = [&](size_t i) { return w[i] >= signal_from; };
  Segmenter segmenter(range, measurement, list);
  ReserveForPulses(n - std::min(start, n), measurement);
  size_t i = start;
  while (i < n) {
    const size_t first = i;
    int64_t value = 0;
    if constexpr (kMethod == kSurfaces) {
      while (i < n && is_signal(i)) value += w[i++];
    } else {
      while (i < n && is_signal(i)) ++i;
      value = static_cast<int64_t>(i - first);
    }
    // The pulse that ends right before a closing silence is the last pulse of its block.
    segmenter.AddPulse(first, i, value, kMethod == kSurfaces);
    if (kMethod == kLevelTrigger && i == n) {
      segmenter.CloseBlock(kLevelTriggerEndSilence);
      break;
    }
    const size_t gap_first = i;
    while (i < n && !is_signal(i)) ++i;
    const size_t gap = i - gap_first;
    // A dip of the level inside a pilot is no gap between blocks: the pilot reads on.
    if (gap > kLongestGapInBlock && !SilenceInsidePilot(segmenter.OpenPulses(), gap,
                                                        {.Samples = w,
                                                         .Count = n,
                                                         .Resume = i,
                                                         .SignalFrom = signal_from,
                                                         .Surfaces = kMethod == kSurfaces}))
      segmenter.CloseBlock(gap);
  }
  segmenter.Finish();
}

}  // namespace

size_t MeasureLeadingSilence(const MeasureRange& range, int32_t silent_below, BlockList& list) {
  const int32_t signal_from = SignalFrom(silent_below);
  size_t count = 0;
  while (count < range.count && range.samples[count] < signal_from) ++count;
  if (count > kLongestGapInBlock)
    list.Append(MakeDecoderSilence(static_cast<int64_t>(count), list.size() + 1));
  return count;
}

void MeasureRuns(const MeasureRange& range, size_t start, int32_t silent_below, int32_t method,
                 Measurement& measurement, BlockList& list) {
  const int32_t signal_from = SignalFrom(silent_below);
  if (method == kLevelTrigger)
    SegmentRuns<kLevelTrigger>(range, start, signal_from, measurement, list);
  else
    SegmentRuns<kSurfaces>(range, start, signal_from, measurement, list);
}

void MeasureFalls(const MeasureRange& range, Measurement& measurement, BlockList& list) {
  const uint8_t* const s = range.samples;
  bool looking_for_peak = false;
  size_t peak = 0;
  int64_t first_sample = -1;
  int64_t last_sample = -1;
  ReserveForPulses(range.count, measurement);
  for (size_t k = 1; k + 2 <= range.count; ++k) {
    const int v = s[k];
    if (v >= kRmsQuietLow && v <= kRmsQuietHigh) continue;
    if (looking_for_peak && v >= s[k - 1] && s[k + 1] < v) {
      peak = k;
      looking_for_peak = false;
    }
    if (!looking_for_peak && s[k - 1] >= v && v < s[k + 1]) {
      if (v < s[peak]) {
        const int32_t value = s[peak] - v;
        measurement.PulseList.push_back(value);
        measurement.PulseMax = std::max(measurement.PulseMax, value);
        if (first_sample < 0) first_sample = range.first_index + static_cast<int64_t>(peak);
        last_sample = range.first_index + static_cast<int64_t>(k);
      }
      looking_for_peak = true;
    }
  }
  measurement.BlockFirstPulse = {0, static_cast<int32_t>(measurement.PulseList.size())};
  measurement.BlockLastPulse = {static_cast<int32_t>(measurement.PulseList.size()) - 1};
  list.Append(MakeUndecodedEntry(0, first_sample, last_sample));
  measurement.BlockEntryPosition = {list.size()};
}

std::span<const int32_t> BlockPulses(const Measurement& measurement, size_t n) {
  const int32_t first = measurement.BlockFirstPulse[n];
  const int32_t last = measurement.BlockLastPulse[n];
  if (last < first) return {};
  return std::span(measurement.PulseList)
      .subspan(static_cast<size_t>(first), static_cast<size_t>(last - first) + 1);
}

void ShapeBlocks(Measurement& measurement) {
  std::vector<int32_t> scratch;
  measurement.BlockShapes.clear();
  for (size_t n = 0; n < measurement.BlockLastPulse.size(); ++n)
    measurement.BlockShapes.push_back(ShapeOfBlock(BlockPulses(measurement, n), scratch));
}

BlockEntry MakeUndecodedEntry(size_t number, int64_t first_sample, int64_t last_sample) {
  BlockEntry entry = MakeDataEntry("DTA" + std::to_string(number), FamilyCode::Raw);
  entry.FirstSample = first_sample;
  entry.LastSample = last_sample;
  return entry;
}

BlockEntry MakePlaceholderEntry(int64_t first_sample, int64_t last_sample) {
  BlockEntry entry = MakeUndecodedEntry(0, first_sample, last_sample);
  entry.Placeholder = true;
  entry.Family = FamilyCode::Spectrum;
  return entry;
}

}  // namespace morvandell
