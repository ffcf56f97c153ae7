// BasiCode (family 7), as this decoder reads it: one bit per pulse, recorded inverted (every bit
// but the first is inverted back). After a leader of 1 bits, checked from bit 25 on, each
// character takes 11 bits: a 0 start bit, 8 data bits and two stop bits. The data bits of
// every character are regrouped into a new stream, which gives one byte per character with the
// byte offset 0.
#include <cstddef>

#include "decoder/tape_families.h"

namespace morvandell {
namespace {

constexpr size_t kLeaderCheckStart = 25;
constexpr size_t kBitsPerCharacter = 11;
constexpr size_t kDataBitsPerCharacter = 8;

void InvertAllButFirst(BitStream& stream) {
  for (size_t i = 1; i < stream.size(); ++i) stream[i] ^= 1;
}

// Position after the first 0 bit from kLeaderCheckStart on; the stream's length when none.
size_t FirstCharacterStart(const BitStream& stream) {
  for (size_t i = kLeaderCheckStart; i < stream.size(); ++i)
    if (stream[i] == 0) return i + 1;
  return stream.size();
}

// The data bits of every character, then one 0 bit. Bits past the end of the stream in the
// last character read as 0.
void RegroupCharacters(BitStream& stream, size_t first) {
  BitStream data;
  data.reserve((stream.size() - first) / kBitsPerCharacter * kDataBitsPerCharacter +
               2 * kDataBitsPerCharacter);
  for (size_t p = first; p + 1 < stream.size(); p += kBitsPerCharacter)
    for (size_t b = p; b < p + kDataBitsPerCharacter; ++b)
      data.push_back(b < stream.size() ? stream[b] : 0);
  data.push_back(0);
  stream.swap(data);
}

void PrepareBasiCode(BitStream& stream, int& /*byte_offset*/) {
  InvertAllButFirst(stream);
  const size_t first = FirstCharacterStart(stream);
  if (first + 1 >= stream.size()) return;  // no character: the inverted stream stays
  RegroupCharacters(stream, first);
}

}  // namespace

constinit const TapeFamily kBasiCodeFamily = [] {
  TapeFamily family;
  family.Code = FamilyCode::BasiCode;
  family.CliName = "basicode";
  family.PrepareStream = PrepareBasiCode;
  family.NameText = "BasiCode binary file.";
  return family;
}();

}  // namespace morvandell
