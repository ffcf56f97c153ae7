// The listing of a Spectrum BASIC program from the bytes of its data block.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace morvandell {

// Lists `program` (a program block's bytes without flag and checksum): one text line per program
// line, its number right-aligned in four columns, keywords spelled out, the hidden binary form
// of each number and the colour control codes left out. `program_length` (the header's second
// parameter) says where the variables area starts; without it the program ends at the first
// line whose number's high byte could only be a variable's. The variables follow under a line
// "Variables:". Truncated or garbage bytes list what they hold and stop at the end.
std::string SpectrumListing(std::span<const uint8_t> program,
                            std::optional<size_t> program_length = std::nullopt);

}  // namespace morvandell
