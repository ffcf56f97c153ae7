// Amstrad CPC (family 3): one bit per pulse, a short wave for 0 and a long one (twice the
// length) for 1, most significant bit first. The block's pulses are read as they come: the
// pilot of 1 bits, the 0 synchronisation bit and the bytes stay in the block, and the user
// picks the byte offset. The stream starts with six 1 bits, and six 0 bits are inserted at bit
// 4128, once per block.
#include <cstddef>

#include "decoder/tape_families.h"

namespace morvandell {
namespace {

constexpr size_t kStartBits = 6;
constexpr size_t kInsertionBit = 4128;
constexpr size_t kInsertedZeroBits = 6;

void StartWithOnes(BitStream& stream) { stream.assign(kStartBits, 1); }

// The stream passes kInsertionBit exactly once, so the zeros go in at most once.
void InsertZerosAtBit4128(BitStream& stream) {
  if (stream.size() == kInsertionBit) stream.insert(stream.end(), kInsertedZeroBits, 0);
}

}  // namespace

constinit const TapeFamily kCpcFamily = [] {
  TapeFamily family;
  family.Code = FamilyCode::Cpc;
  family.CliName = "cpc";
  family.TagAtStart = true;
  family.StartStream = StartWithOnes;
  family.BeforeBit = InsertZerosAtBit4128;
  family.NameText = "CPC data file.";
  return family;
}();

}  // namespace morvandell
