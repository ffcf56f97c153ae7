// The table of the tape families `Convert` can decode, by family code. Each family is defined
// in its own file (decoder/family_<name>.cpp) and listed here and in tape_families.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "decoder/tape_family.h"

namespace morvandell {

extern const TapeFamily kSpectrumFamily;  // 0, decoder/family_spectrum.cpp
extern const TapeFamily kRawFamily;       // 1, decoder/family_raw.cpp
extern const TapeFamily kTo7Family;       // 2, decoder/family_to7.cpp
extern const TapeFamily kCpcFamily;       // 3, decoder/family_cpc.cpp
extern const TapeFamily kZxlr8Family;     // 4, decoder/family_zxlr8.cpp
extern const TapeFamily kFiveBitsFamily;  // 6, decoder/family_5bips.cpp
extern const TapeFamily kBasiCodeFamily;  // 7, decoder/family_basicode.cpp

// The family of a code, or nullptr when none is registered for it.
const TapeFamily* FindFamily(int32_t code);
// The family `morvandell-cli decode --family NAME` names, or nullptr.
const TapeFamily* FindFamilyByName(std::string_view cli_name);
// Every registered family, in the order of the table.
std::span<const TapeFamily* const> RegisteredFamilies();

}  // namespace morvandell
