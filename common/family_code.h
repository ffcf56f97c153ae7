// The tape families a data block can come from. The numbers are the codes the block list and
// the family table have always used (a decoded entry's family, `hard` of a decoding run).
#pragma once

#include <cstdint>

namespace morvandell {

enum class FamilyCode : int32_t {
  Spectrum = 0,
  Raw = 1,
  To7 = 2,
  Cpc = 3,
  Zxlr8 = 4,        // ZX81 fast load
  Zx81Program = 5,  // written by the ZX81 program decoders only
  FiveBits = 6,     // the five-pulse coding
  BasiCode = 7,
};

}  // namespace morvandell
