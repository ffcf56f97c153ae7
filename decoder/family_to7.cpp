// Thomson TO7/70 (family 2), as this decoder reads it: every bit spans two pulses, of which the
// first is measured (pulse step 2), short for 0 and long for 1. A block opens with a leader of
// 0 1 bit pairs, which is removed up to the 1 bit of its last pair; the bytes follow most
// significant bit first from the chosen offset and are recorded complemented, so each one is
// inverted.
#include <cstddef>

#include "decoder/tape_families.h"

namespace morvandell {
namespace {

constexpr int kPulsesPerBit = 2;

// Removes the leader of 0 1 pairs but the 1 bit of its last pair. A leader that fills the whole
// stream leaves it empty, and the block is then left undecoded.
void RemoveLeader(BitStream& stream, int& /*byte_offset*/) {
  size_t p = 0;
  while (p + 1 < stream.size() && stream[p] == 0 && stream[p + 1] == 1) p += 2;
  if (p == 0) return;
  if (p >= stream.size()) {
    stream.clear();
    return;
  }
  stream.erase(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(p - 1));
}

}  // namespace

constinit const TapeFamily kTo7Family = [] {
  TapeFamily family;
  family.Code = FamilyCode::To7;
  family.CliName = "to7";
  family.PulseStep = kPulsesPerBit;
  family.TagAtStart = true;
  family.PrepareStream = RemoveLeader;
  family.ChangeAssembledBytes = InvertBytes;
  family.TypeText = "Datas";
  family.NameText = "To7/70 data file.";
  return family;
}();

}  // namespace morvandell
