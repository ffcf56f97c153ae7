// Five-pulse coding, "5 bips." (family 6): every bit spans five pulses, of which the first is
// measured (pulse step 5), short for 0 and long for 1, most significant bit first from the
// chosen offset. The Spectrum test runs on the bytes as assembled; a block it does not
// recognise is recorded complemented, so its bytes are inverted after naming.
#include "decoder/tape_families.h"

namespace morvandell {
namespace {

constexpr int kPulsesPerBit = 5;

}  // namespace

constinit const TapeFamily kFiveBitsFamily = [] {
  TapeFamily family;
  family.Code = FamilyCode::FiveBits;
  family.CliName = "5bips";
  family.PulseStep = kPulsesPerBit;
  family.TagAtStart = true;
  family.SpectrumTestOnSelection = true;
  family.NameText = "5bits data file.";
  family.ChangeNamedBytes = InvertBytes;
  return family;
}();

}  // namespace morvandell
