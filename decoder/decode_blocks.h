// The decoding phase of Convert: each data block's pulses become bits, the bits bytes, the bytes
// a named entry and a block file, under the tape family in force.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "common/progress.h"
#include "decoder/measure_pulses.h"
#include "decoder/tape_family.h"

namespace morvandell {

// Maps a pulse value to a bit: at or below `ignore_at_or_below` no bit, at or above `one_from`
// a 1, otherwise a 0.
struct BitRule {
  int32_t ignore_at_or_below = INT32_MIN;
  int32_t one_from = 0;
};

struct DecodeRequest {
  const TapeFamily* family = nullptr;
  BitRule rule;
  int byte_start = 0;            // the user's byte offset 0..7
  bool whole_recording = false;  // the Spectrum test runs for every family
  // Tried in order on a block whose checksum fails; the first that makes it hold is kept.
  std::vector<BitRule> repair_rules;
  // A Spectrum block still failing after them gets the bit repair (decoder/bit_repair.h).
  bool repair_bits = false;
  // The pulse values measure widths (Surfaces, Level trigger): a Spectrum block whose data the
  // decision misses is BAD, whatever its checksum says.
  bool judge_decision = false;
  // Each Spectrum block reads its bits with its own decision (and its own ignore level) rather
  // than the run's; the repair rules are then taken around the block's own.
  bool own_trigger = false;
  bool own_ignore = false;
  // The samples the pulses were measured from: each Spectrum block's timings are measured
  // from them (none: no timings).
  const MeasuredSamples* samples = nullptr;
  // A stretch of a Spectrum run with no block in it keeps its pulses in its block file, for a
  // TZX recording block; otherwise its entry has no file and the images leave it out.
  bool keep_undecoded = true;
};

// Decodes every data block of `measurement` into `list` and `folder` (none: no block file is
// written). Blocks too short to hold a byte are reported in `warnings` and decoding goes on;
// in a Spectrum run, a stretch with no block too short for a recording (decoder/
// stretch_joining.h) leaves the list instead, joined to the silences around it. A
// block file that cannot be written stops the run with that error: the list would show a block
// that no image could hold. The blocks done are reported to `progress`; stopped there, the run
// ends with an error of kind Cancelled, the list and folder part-way filled.
Status DecodeBlocks(const Measurement& measurement, const DecodeRequest& request, BlockList& list,
                    const BlockFolder* folder, Warnings& warnings, const Progress& progress = {});

}  // namespace morvandell
