// A block whose last byte the tape plays only in part (a turbo loader's block may end after a few
// bits of its last byte): when the bits after the last whole byte are kept as that byte.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace morvandell {

// A last byte the tape plays in part: its played bits in its high bits, the rest 0.
struct PartialLastByte {
  uint8_t Byte = 0;
  int Bits = 0;  // 1..7
};

// The stray bits after a block's whole bytes (`bytes`, flag to checksum) taken as a partial last
// byte; none where they are not evidence of one. A block's trailing edge often leaves a stray bit,
// so they count only where the whole bytes' exclusive-or checksum fails and holds with them. They
// must hold a 1 bit: 0 bits leave the exclusive-or as it is, so they cannot mend a checksum and
// nothing tells them from that trailing edge.
std::optional<PartialLastByte> ReadPartialLastByte(std::span<const uint8_t> bytes,
                                                   std::span<const uint8_t> stray_bits);

}  // namespace morvandell
