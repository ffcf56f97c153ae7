// Spectrum ROM blocks: finding the byte boundaries from the synchronisation bit, and the test
// that recognises headers and data blocks, names them and cuts the pilot off.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "blocks/block_list.h"
#include "decoder/tape_family.h"

namespace morvandell {

// Automatic byte offset: the first 0 bit from position 20 on is taken as the synchronisation
// bit, and the bytes start right after it (offset 1..8). A stream with no such bit before its
// last position keeps `byte_offset`.
void PrepareSpectrumStream(BitStream& stream, int& byte_offset);

enum class SpectrumKind { Raw, Header, Data };

struct SpectrumVerdict {
  SpectrumKind Kind = SpectrumKind::Raw;
  std::string NameText;  // "Header of \"NAME\"", "Spectrum data bloc." or "Raw data bloc."
  // For a header or data block: whether the exclusive-or of all kept bytes is 0.
  BlockCheck Check = BlockCheck::None;
};

// How the name of a recognised header begins ("Header of \"NAME\"").
inline constexpr std::string_view kSpectrumHeaderNamePrefix = "Header of \"";

// Recognises the block bytes and cuts them: a header of 504 bytes or more and a data block
// start at their flag byte; raw bytes stay as they are.
SpectrumVerdict TestSpectrumBlock(std::vector<uint8_t>& bytes);

// The verdict and name of a block as TestSpectrumBlock left it (a header or data block from its
// flag byte on), read again from its bytes: the header's name from them, the checksum over all.
SpectrumVerdict CheckStoredSpectrumBlock(std::span<const uint8_t> bytes, bool header);

}  // namespace morvandell
