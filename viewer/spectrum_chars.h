// The Spectrum character set as display text (UTF-8): printable characters, block graphics,
// user-defined graphics and the keyword tokens 0xA3..0xFF with the spacing a listing gives them.
#pragma once

#include <cstdint>
#include <string_view>

#include "viewer/listing_line.h"

namespace morvandell {

inline constexpr uint8_t kSpectrumFirstToken = 0xA3;

struct SpectrumKeyword {
  std::string_view text;
  KeywordSpacing spacing;
};

// The keyword of a token code (0xA3..0xFF).
SpectrumKeyword SpectrumToken(uint8_t code);

// Text of a character code below the tokens, from 0x20 on: ASCII with the Spectrum's own
// pound, copyright and up-arrow signs, the block graphics 0x80..0x8F as quadrant blocks, and
// the user-defined graphics 0x90..0xA2 as the circled letters A..S. Codes below 0x20 show as "?".
std::string_view SpectrumCharText(uint8_t code);

}  // namespace morvandell
