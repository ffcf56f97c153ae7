// The measuring phase of Convert: cutting the working range into pulses and silences, giving
// each pulse its value, and appending one list entry per silence and per data block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "blocks/block_list.h"
#include "decoder/block_shape.h"

namespace morvandell {

// The samples a run works on: `count` samples starting at recording index `first_index`.
struct MeasureRange {
  const uint8_t* samples = nullptr;
  size_t count = 0;
  int64_t first_index = 0;
};

// The samples of a measuring run and the level from which a sample was signal.
struct MeasuredSamples {
  MeasureRange Range;
  int32_t SignalFrom = 0;
};

struct Measurement {
  std::vector<int32_t> PulseList;
  int32_t PulseMax = 0;
  // Data block n covers PulseList[BlockFirstPulse[n]] .. PulseList[BlockLastPulse[n]];
  // BlockFirstPulse holds one element more (the block that would follow).
  std::vector<int32_t> BlockFirstPulse;
  std::vector<int32_t> BlockLastPulse;
  // 1-based list position of each data block's entry.
  std::vector<size_t> BlockEntryPosition;
  // What each data block's pulses show of a Spectrum block's pilot, sync and bit widths
  // (ShapeBlocks); empty when the run's values do not measure widths.
  std::vector<BlockShape> BlockShapes;
  // Recording samples of the block still open at the end of the range (-1: none).
  int64_t OpenFirstSample = -1;
  int64_t OpenLastSample = -1;
};

inline constexpr size_t kLongestGapInBlock = 200;    // a longer run of silence ends a block
inline constexpr int32_t kLargestPulseValue = 9999;  // larger values are dropped

// Leading silence: counts the silent samples at the start of the range and appends a silence
// entry when there are more than 200. Returns the count. `silent_below` is the threshold under
// which a sample is silence (a sample of value 0 always is).
size_t MeasureLeadingSilence(const MeasureRange& range, int32_t silent_below, BlockList& list);

// Surfaces (method 0) or Level trigger (method 1) segmentation from `start` on.
void MeasureRuns(const MeasureRange& range, size_t start, int32_t silent_below, int32_t method,
                 Measurement& measurement, BlockList& list);

// RMS Value (method 2): every fall from a peak to the next trough is a pulse; all of them form
// data block 0, whose entry is appended after the scan.
void MeasureFalls(const MeasureRange& range, Measurement& measurement, BlockList& list);

// Fills BlockShapes: one shape per data block, read once for every decoding of the run.
void ShapeBlocks(Measurement& measurement);

// The pulses of data block `n`.
std::span<const int32_t> BlockPulses(const Measurement& measurement, size_t n);

// The entry of data block `number` as the measuring phase makes it.
BlockEntry MakeUndecodedEntry(size_t number, int64_t first_sample, int64_t last_sample);
// The entry of data block 0 when the range holds no silence at all.
BlockEntry MakePlaceholderEntry(int64_t first_sample, int64_t last_sample);

}  // namespace morvandell
