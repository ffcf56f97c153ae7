// The verdict on decoded Spectrum blocks, whatever reading produced them: the first decoding,
// the retries at other levels, a conditioned copy, another channel, the bit repair or merged
// takes. An exclusive-or checksum holds for one random block in 256, and for all zeros or an
// even run of 0xFF always, so a held checksum alone does not make a block right: the block must
// also look like what a real tape holds.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "blocks/block_list.h"
#include "blocks/block_source.h"

namespace morvandell {

// The doubt of a block whose bits were read with a decision outside its data.
inline constexpr const char* kDecisionMissedData = "the decision missed the data";

// What is known of a block beside its bytes (from its flag byte to its checksum).
struct VerdictFacts {
  // The data length the header just before it announced, when that header was judged right and
  // this block is the next one after it.
  std::optional<size_t> Announced;
  // The block was read right only by a later reading (other levels, a conditioned copy, the
  // bit repair): a second draw at the checksum.
  bool LaterReading = false;
  // That later reading agrees with the first one outside a short region: it only mended local
  // damage.
  bool ReadingsAgree = false;
  // For a header: the next block is a data block of the length it announced.
  bool DataFollows = false;
};

// Why a block whose checksum holds is still not right; none when nothing speaks against it.
std::optional<std::string> DoubtOf(std::span<const uint8_t> bytes, const BlockEntry& entry,
                                   const VerdictFacts& facts);

// Whether a block's two readings of the same length differ only within a short stretch of bytes.
bool ReadingsAgree(std::span<const uint8_t> first, std::span<const uint8_t> later);

// Whether a block's checksum held: it is OK, or BAD only for a doubt (not for the decision that
// missed its data, which read its bits wrong).
bool HeldChecksum(const BlockEntry& entry);

// Judges every Spectrum block of `list` in order, its bytes read from `blocks`: a block whose
// checksum holds but that DoubtOf doubts becomes BAD, the reason in its Doubt; a block doubted
// before is judged again, so that judging the list once more after it changed (a stretch
// spliced in, a merge, an edit) gives the verdict of the list as it now stands.
void JudgeSpectrumBlocks(BlockList& list, const BlockSource& blocks);

}  // namespace morvandell
