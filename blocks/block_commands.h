// The edits a user makes to the block list: a silence's pause, silences inserted around an
// entry, entries deleted, and the bytes of a block inverted or saved to a file of the user's
// choosing. The window's list pop-up and morvandell-cli decode both run these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "blocks/block_source.h"
#include "common/result.h"
#include "machines/spectrum_header.h"

namespace morvandell {

inline constexpr const char* kPauseAllowed =
    "The pause must be a whole number of milliseconds from 0 to 65535.";

// The pause a typed answer asks for: a plain whole number from 0 to 65535, blanks around it
// allowed. Anything else (a sign, a fraction, letters, a larger number) is an error saying what
// is allowed; a tape with a pause of 0 stops there, so a typo must not turn into one.
Result<int64_t> ParsePauseAnswer(std::string_view answer);

// Gives the silence at a 1-based position a new pause; the list then shows its length in
// seconds. Does nothing for a data entry or a position outside the list.
void SetPause(BlockList& list, size_t position, int64_t pause_ms);

// Inserts a user silence (3 seconds, the next free SIL key) before or right after the entry at
// a 1-based position. Returns the new silence's position, or 0 when no entry stands there.
size_t AddSilenceBefore(BlockList& list, size_t position);
size_t AddSilenceAfter(BlockList& list, size_t position);

// Whether "View ASCII codes", "Invert bits." and "Save block as is..." apply to an entry: only
// to a data entry whose bytes have been decoded.
bool ByteCommandsOffered(const BlockEntry& entry);

// Replaces every byte b of a block's file by 255 - b, atomically: on failure the file stays as
// it was. An error when the block has no file. Of a last byte the tape plays only
// `last_byte_bits` of, the bits it does not play stay 0.
Status InvertBlockBits(const BlockFolder& folder, std::string_view key,
                       int last_byte_bits = kWholeByteBits);

// Copies a block's bytes, unchanged, to `target`, replacing a file of that name atomically.
// No extension is added: a ZX81 program saved under a name ending in ".p" is a .P file.
Status SaveBlockAs(const BlockSource& blocks, std::string_view key, const std::string& target);

// The Spectrum header that announces the data entry at a 1-based position: the nearest data
// entry before it, when its bytes are a header block.
std::optional<SpectrumHeader> HeaderBefore(const BlockList& list, size_t position,
                                           const BlockSource& blocks);

}  // namespace morvandell
