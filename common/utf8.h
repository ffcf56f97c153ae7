// Checking UTF-8: file names and other outside texts may hold any bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace morvandell {

// The length (1 to 4) of the well-formed UTF-8 sequence starting at text[at], or 0 when the byte
// there starts none (a stray continuation byte, an overlong form, a surrogate, a cut sequence).
size_t Utf8SequenceLength(std::string_view text, size_t at);

}  // namespace morvandell
