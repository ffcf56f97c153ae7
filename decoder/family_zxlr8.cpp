// ZX81 fast load, ZXLR8 (family 4): Spectrum-style waves, one per bit, short for 0 and long
// for 1, most significant bit first, behind a pilot of 1 bits and one 0 synchronisation bit.
// The byte offset is found from the synchronisation bit as for Spectrum blocks, but the bytes
// keep the pilot. The Spectrum test runs first: a block it recognises is a Spectrum block, and
// so is the rest of the run.
#include "decoder/spectrum_block.h"
#include "decoder/tape_families.h"

namespace morvandell {

constinit const TapeFamily kZxlr8Family = [] {
  TapeFamily family;
  family.Code = FamilyCode::Zxlr8;
  family.CliName = "zxlr8";
  family.SpectrumTestOnSelection = true;
  family.PrepareStream = PrepareSpectrumStream;
  family.NameText = "Zx81 Fast-Load, ZXLR8 data file.";
  return family;
}();

}  // namespace morvandell
