// TZX images: the header, a text description block, then one block per list entry in order: a
// pause block (20 hex) per silence and a standard speed data block (10 hex, 3000 ms pause after
// it) per data entry, or a turbo speed data block (11 hex, the same pause) with the block's own
// timings where they were measured away from the ROM's. A block whose last byte the tape plays
// in part is always a turbo speed data block (the ROM's timings where its own are near them),
// for a standard one cannot say so. A recording entry (a stretch with no block found in it)
// keeps its pulses at their lengths: by default as a direct recording block (15 hex, one bit
// per sample at 159 T-states, the store's 22050 Hz), a block of TZX 1.02 that emulators and
// tools read, and the image is version 1.13; asked for, as a CSW recording block (18 hex,
// run-length coded: about half the size), and an image holding one is version 1.20, which
// older readers (Debian 12's libspectrum) refuse whole.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "blocks/block_list.h"
#include "blocks/block_source.h"
#include "blocks/tape_image.h"
#include "common/result.h"

namespace morvandell {

// The longest pause a pause block holds: its length is a 16-bit number of milliseconds.
inline constexpr int64_t kLongestPauseMs = 65535;

// How an image holds a recording entry's pulses.
enum class RecordingBlock { Direct, Csw };

// The image of `list`, its blocks read from `blocks`, recordings as direct recording blocks. Data
// entries without usable block bytes are left out and pauses outside 0..65535 ms clamped, each
// named in the image's warnings; a block that is there but cannot be read is an error.
Result<TapeImage> Make_TZX(const BlockList& list, const BlockSource& blocks);

// The same, recordings as `recordings` says.
Result<TapeImage> MakeSpectrumTzx(const BlockList& list, const BlockSource& blocks,
                                  RecordingBlock recordings);

// Appends one data block of an image (its block id first); `entry` is the block's list entry.
using AppendDataBlock = void (*)(std::vector<uint8_t>& image, std::span<const uint8_t> block,
                                 const BlockEntry& entry);

// Appends a turbo speed data block (11 hex): `block` with `timings` and the pause after it; its
// last byte plays `last_byte_bits` bits, from its high bit on.
void AppendTurboSpeedData(std::vector<uint8_t>& image, std::span<const uint8_t> block,
                          const BlockTimings& timings, uint16_t pause_ms,
                          int last_byte_bits = kWholeByteBits);

// The same image with every data entry written by `append_data` (images of other machines'
// tapes in the TZX container).
Result<TapeImage> MakeTzxImage(const BlockList& list, const BlockSource& blocks,
                               AppendDataBlock append_data,
                               RecordingBlock recordings = RecordingBlock::Direct);

}  // namespace morvandell
