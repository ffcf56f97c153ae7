// Column extents of the waveform view from the samples and a block summary.
#include "editing/wave_columns.h"

#include <algorithm>

namespace morvandell {
namespace {

// Straight scans, simple enough for the compiler to vectorise.
void Merge(ColumnExtent& extent, std::span<const uint8_t> wave, std::span<const int16_t> marks,
           int64_t first, int64_t end) {
  // An empty or inverted range leaves the extent as it was.
  if (first >= end) return;
  // Starting from the extent's own bounds lets calls over neighbouring stretches add up to one
  // result.
  uint8_t low = extent.Low;
  uint8_t high = extent.High;
  for (int64_t i = first; i < end; ++i) {
    const uint8_t v = wave[static_cast<size_t>(i)];
    low = std::min(low, v);
    high = std::max(high, v);
  }
  int16_t marked = 0;
  // Only the part covered by marks is ORed; samples beyond marks.size() add no mark.
  const int64_t markEnd = std::min<int64_t>(end, static_cast<int64_t>(marks.size()));
  for (int64_t i = first; i < markEnd; ++i) marked |= marks[static_cast<size_t>(i)];
  extent.Low = low;
  extent.High = high;
  extent.Marked = extent.Marked || marked != 0;
}

ColumnExtent WholeBlock(const uint8_t* wave, const int16_t* marks) {
  // Starts empty, with Low above High, like a default ColumnExtent; after 256 reads both bounds
  // hold real samples.
  uint8_t low = 255;
  uint8_t high = 0;
  int16_t marked = 0;
  for (int64_t i = 0; i < WaveSummary::kBlockSamples; ++i) {
    low = std::min(low, wave[i]);
    high = std::max(high, wave[i]);
    // Any non-zero mark makes the block marked.
    marked |= marks[i];
  }
  return {low, high, marked != 0};
}

void Merge(ColumnExtent& extent, const ColumnExtent& part) {
  extent.Low = std::min(extent.Low, part.Low);
  extent.High = std::max(extent.High, part.High);
  extent.Marked = extent.Marked || part.Marked;
}

}  // namespace

void WaveSummary::Build(std::span<const uint8_t> wave, std::span<const int16_t> marks) {
  const auto size = static_cast<int64_t>(wave.size());
  // One block per 256 samples, rounding up: 600 samples give 3 blocks, and the last covers 512 to
  // 599.
  blocks_.assign(static_cast<size_t>((size + kBlockSamples - 1) / kBlockSamples), {});
  // Whole blocks with marks for every sample take the fixed-length scan the compiler turns
  // into vector code; the rest the general one.
  const int64_t whole = std::min(size, static_cast<int64_t>(marks.size())) / kBlockSamples;
  // With 600 samples and 300 marks, whole is 1: block 0 takes the fixed scan, and blocks 1 and 2
  // take the general one, which treats marks past 300 as clear.
  for (int64_t b = 0; b < whole; ++b) {
    const auto first = static_cast<size_t>(b * kBlockSamples);
    blocks_[static_cast<size_t>(b)] = WholeBlock(wave.data() + first, marks.data() + first);
  }
  for (auto b = static_cast<size_t>(whole); b < blocks_.size(); ++b) {
    const auto first = static_cast<int64_t>(b) * kBlockSamples;
    // The last block may be partial, so its end is clamped to the recording size.
    Merge(blocks_[b], wave, marks, first, std::min(first + kBlockSamples, size));
  }
  // Keeping the size lets Extent compare it with the recording it is given and, when they differ,
  // scan the samples instead.
  samples_ = wave.size();
  built_ = true;
}

ColumnExtent WaveSummary::Extent(std::span<const uint8_t> wave, std::span<const int16_t> marks,
                                 int64_t first, int64_t end) const {
  ColumnExtent extent;
  // Clamping lets callers pass column ranges that run off either end of the recording.
  first = std::max<int64_t>(first, 0);
  end = std::min(end, static_cast<int64_t>(wave.size()));
  if (first >= end) return extent;
  if (!BuiltFor(wave.size())) {
    Merge(extent, wave, marks, first, end);
    return extent;
  }
  // first rounds up and end rounds down to block boundaries. For first 100 and end 900, blocks 1
  // and 2 (256 to 767) come from the summary, and 100 to 255 and 768 to 899 are scanned.
  const int64_t firstWhole = (first + kBlockSamples - 1) / kBlockSamples;
  const int64_t endWhole = end / kBlockSamples;
  // A range that contains no whole block is scanned directly: 300 to 500 gives firstWhole 2 and
  // endWhole 1.
  if (firstWhole >= endWhole) {
    Merge(extent, wave, marks, first, end);
    return extent;
  }
  Merge(extent, wave, marks, first, firstWhole * kBlockSamples);
  for (int64_t b = firstWhole; b < endWhole; ++b) Merge(extent, blocks_[static_cast<size_t>(b)]);
  Merge(extent, wave, marks, endWhole * kBlockSamples, end);
  return extent;
}

}  // namespace morvandell
