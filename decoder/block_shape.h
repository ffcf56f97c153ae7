// What a Spectrum block's own pulses say about how its bits are to be read: its pilot, its sync
// pulse and the one or two widths its data pulses cluster at. A tape can mix a ROM-speed loader
// with faster blocks, so one decision for the whole recording can lie outside a block's data;
// each block gets its own, and a decision that misses the data is caught whoever chose it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace morvandell {

struct BlockShape {
  bool Found = false;      // a pilot and a sync pulse were found
  size_t DataFirst = 0;    // index of the first data pulse among the block's pulses
  int32_t Pilot = 0;       // the pilot pulses' middle value
  int32_t Zero = 0;        // the middle value of the data pulses that are 0 bits (0: none seen)
  int32_t One = 0;         // the same for the 1 bits
  int32_t Decision = 0;    // the block's own decision: a data pulse at or above it is a 1 bit
  int32_t Ignore = 0;      // pulses at or below it are noise
  int32_t NoiseBelow = 0;  // data pulses under it are left out of the clusters
  // A stretch of the pilot read like a sync and data, and the pilot came back after it (a
  // dropout): the sync is the one after the pilot's return.
  bool PilotBroken = false;
  bool TwoWidths() const { return Zero > 0 && One > 0; }
};

// Reads the block's pulse values (one block of a Surfaces or Level trigger run). `scratch` is
// memory reused from block to block.
BlockShape ShapeOfBlock(std::span<const int32_t> pulses, std::vector<int32_t>& scratch);

// How reading a block's data pulses (those from DataFirst on, over NoiseBelow) with one rule
// compares with the block's own clusters, counted by the loop that reads the bits.
struct DecisionTally {
  size_t Counted = 0;  // data pulses over the noise
  size_t Ones = 0;     // of them, at or above the block's own decision
  size_t Missed = 0;   // read on the other side of it, or dropped at or below `ignore`
  void Add(const BlockShape& shape, int32_t value, int32_t one_from, int32_t ignore) {
    const bool data = value > shape.NoiseBelow;
    const bool one = value >= shape.Decision;
    Counted += data;
    Ones += data & one;
    Missed += data & ((value <= ignore) | ((value >= one_from) != one));
  }
};

// Whether the rule tallied misses the data: the bits of one cluster read on the other side, or
// the single width of a uniform block read as the bit its width does not have. Such a block's
// checksum can hold on bytes the tape never held (all zeros, or all 0xFF of an even length).
bool DecisionMissesData(const BlockShape& shape, const DecisionTally& tally);

}  // namespace morvandell
