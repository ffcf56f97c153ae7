// ZX Spectrum ROM coding (family 0): a pilot tone of long waves, one short synchronisation
// wave, then the block's bytes, most significant bit first, one wave per bit: a short wave
// (2 x 855 T-states) is a 0, a long one (2 x 1710 T-states) a 1. The byte boundaries are
// found from the synchronisation bit; the Spectrum test names and cuts the block.
#include "decoder/spectrum_block.h"
#include "decoder/tape_families.h"

namespace morvandell {

constinit const TapeFamily kSpectrumFamily = [] {
  TapeFamily family;
  family.Code = FamilyCode::Spectrum;
  family.CliName = "spectrum";
  family.TagAtStart = true;
  family.SpectrumTestOnSelection = true;
  family.PrepareStream = PrepareSpectrumStream;
  return family;
}();

}  // namespace morvandell
