// The ZX81 character set as display text, for program names and the block viewer.
#pragma once

#include <cstdint>
#include <string_view>

namespace morvandell {

// Text of one ZX81 character code: one to three characters ("A", "N/L", "**", "<="). Inverse
// video codes 128 to 191 show as their normal counterpart; codes without a printable form
// show as "?".
std::string_view ZX81_Char(uint8_t code);

}  // namespace morvandell
