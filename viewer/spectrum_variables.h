// The variables a Spectrum program was saved with, as text lines.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace morvandell {

// Appends a line "Variables:" and one line per variable of `area` (the bytes after the program
// lines): "a=5", "name=0.5", "a$=\"text\"", "DIM b(3,4)", "DIM c$(10)", "FOR i=1 TO 10 STEP 1".
// Stops at the end marker 0x80, at a byte no variable starts with, or where a variable is cut
// short. Appends nothing when the area holds no whole variable.
void AppendSpectrumVariables(std::span<const uint8_t> area, std::string& out);

// The value of a number in the Spectrum's 5-byte form: the small-integer form (exponent byte 0)
// or the floating form (exponent + 128, then a 32-bit mantissa whose top bit is the sign).
double SpectrumNumber(std::span<const uint8_t, 5> bytes);

}  // namespace morvandell
