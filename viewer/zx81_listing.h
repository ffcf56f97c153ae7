// The listing of a ZX81 BASIC program from the bytes of its .P file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace morvandell {

// Lists the program of `p_file` (the system variables from address 16393 on, as the ZX81
// decoders store a program and a .P file holds it): one text line per program line, its number
// right-aligned in four columns, characters as ZX81_Char shows them, keywords spelled out and
// the hidden binary form of each number left out. The program ends where the display file
// starts (D_FILE), or at the end of the bytes when D_FILE points outside them.
std::string Zx81Listing(std::span<const uint8_t> p_file);

}  // namespace morvandell
