// How sure each bit of a Spectrum block is. Only a block whose checksum failed is read this way
// (the plain decoding keeps no more than the bits): each bit keeps the pulse it came from and
// how far that pulse lay from the decision, and the places where the pulses fit neither bit
// width, or their runs of samples last longer than any wave of the block (a dropout, a click),
// are noted.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "decoder/block_shape.h"
#include "decoder/decode_blocks.h"
#include "decoder/pulse_runs.h"
#include "decoder/tape_family.h"

namespace morvandell {

struct BlockBits {
  BitStream Bits;
  // Per bit: the distance of its pulse from the decision, in steps of the distance from the
  // decision to the middle of the bit widths (0: on the decision, about 1: a clean bit).
  std::vector<float> Margin;
  std::vector<uint32_t> Pulse;  // per bit: its pulse's index among the block's pulses
  // Bit positions where a pulse fit neither width: far too short or long, or left out as noise
  // (the position is then that of the bit the next pulse gives). Ascending, each once.
  std::vector<uint32_t> Odd;
  // The same from the runs: where a pulse's run over the threshold lasted longer than a wave's
  // half may, and around a run under it too long or too short for one (after it, the position
  // of the bit the next pulse gives). Ascending, each once.
  std::vector<uint32_t> RunOdd;
  // Where one pulse ran over the waves of several bits (a dropout at the middle level, a
  // click): its bit position and how long those waves lasted, in samples. A pattern of bits read
  // there instead must last as long, a 0 bit's wave taking ZeroWave samples and a 1 bit's
  // OneWave.
  // Per bit (empty when the runs are not known): the bit its pulse's run over the threshold
  // clearly gives by its length, or -1. A dip in the level leaves the lengths true where the
  // pulse values fall to the other side of the decision.
  std::vector<int8_t> RunBit;
  struct Swallowed {
    uint32_t Position = 0;
    float Samples = 0;
  };
  std::vector<Swallowed> Spans;
  float ZeroWave = 0;
  float OneWave = 0;
};

// Reads the block's pulses under `rule`, as the decoding does, keeping each bit's confidence.
// `shape` (may be null or not found) gives the widths; otherwise they are taken around the
// decision as the ROM's proportions place them. `runs` (empty: not known) holds the sample runs
// of the pulses (decoder/pulse_runs.h).
void ReadBlockBits(std::span<const int32_t> pulses, std::span<const PulseRun> runs,
                   const BitRule& rule, const BlockShape* shape, BlockBits& out);

}  // namespace morvandell
