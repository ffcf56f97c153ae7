// Amstrad CPC (family 3): one bit per pulse, a short wave for 0 and a long one (twice the
// length) for 1, most significant bit first. A record is a pilot of 1 bits, a 0
// synchronisation bit, then its bytes: a sync byte (2C hex for a header, 16 hex for data),
// 256-byte segments each followed by its CRC, and a trailer of 1 bits. The pilot's length
// varies from tape to tape, so the record is found by its structure: the bytes start right
// after the first 0 bit that ends a long run of 1 bits, whatever byte offset the user picked.
// A block with no such run is read as it comes from the user's offset.
#include <cstddef>

#include "decoder/cpc_record.h"
#include "decoder/tape_families.h"

namespace morvandell {
namespace {

constexpr size_t kStartBits = 6;
// Fewer 1 bits before a 0 are data, not a pilot (the firmware writes 2048 of them; a data
// byte of FF followed by more FF bytes never reaches this many).
constexpr size_t kShortestPilot = 256;

void StartWithOnes(BitStream& stream) { stream.assign(kStartBits, 1); }

void StartAtSyncByte(BitStream& stream, int& byte_offset) {
  size_t ones = 0;
  for (size_t i = 0; i < stream.size(); ++i) {
    if (stream[i] != 0) {
      ++ones;
      continue;
    }
    if (ones >= kShortestPilot) {
      stream.erase(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(i + 1));
      byte_offset = 0;
      return;
    }
    ones = 0;
  }
}

}  // namespace

constinit const TapeFamily kCpcFamily = [] {
  TapeFamily family;
  family.Code = FamilyCode::Cpc;
  family.CliName = "cpc";
  family.TagAtStart = true;
  family.KeepsTimings = true;
  family.StartStream = StartWithOnes;
  family.PrepareStream = StartAtSyncByte;
  family.CheckBytes = CheckCpcSegments;
  family.NameText = "CPC data file.";
  return family;
}();

}  // namespace morvandell
