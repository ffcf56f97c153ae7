// Bit repair of a Spectrum block whose checksum fails. Damage on a tape is local: a dropout or a
// click leaves one or two bits read the wrong way, or loses or adds one bit, and the pulses
// there are the ones that lay near the decision or fit neither bit width. Only those places are
// tried, and a change is kept only when exactly one candidate makes the block whole: an
// exclusive-or checksum holds by chance for one candidate in 256, so every way of trying more
// raises the odds of calling a wrong block right.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "blocks/block_list.h"
#include "decoder/block_shape.h"
#include "decoder/decode_blocks.h"
#include "decoder/pulse_runs.h"
#include "decoder/spectrum_block.h"

namespace morvandell {

struct BitRepairRequest {
  std::span<const int32_t> Pulses;  // the block's pulses
  // Their runs of samples (decoder/pulse_runs.h), which show where a dropout or a click lost a
  // bit; empty when not known.
  std::span<const PulseRun> Runs;
  BitRule Rule;  // the rule its bits were read with
  const BlockShape* Shape = nullptr;
  int ByteStart = 0;
  SpectrumKind Kind = SpectrumKind::Data;  // what the failed decoding recognised
  // The length in bytes (flag to checksum) the header before it announced; none: a block with
  // no header, which may take one change only.
  std::optional<size_t> Announced;
};

struct RepairedBlock {
  std::vector<uint8_t> Bytes;  // from the flag byte on, the checksum holding
  SpectrumVerdict Verdict;
  BitRepair Changes;
};

struct BitRepairResult {
  // The block made whole by at most two flipped bits, or one bit inserted or dropped (and then
  // at most two flips for a block whose length is known); none when no candidate or more than
  // one makes the checksum hold.
  std::optional<RepairedBlock> Repaired;
  // When not repaired: how sure each bit from the flag byte on was, 0 on the decision, 64 for
  // a clean bit (BlockEntry::BitSureness).
  std::vector<uint8_t> Sureness;
};

BitRepairResult RepairSpectrumBits(const BitRepairRequest& request);

}  // namespace morvandell
