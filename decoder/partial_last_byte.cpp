// When the bits after a block's last whole byte are a partial last byte.
#include "decoder/partial_last_byte.h"

#include <algorithm>

#include "blocks/block_list.h"

namespace morvandell {

std::optional<PartialLastByte> ReadPartialLastByte(std::span<const uint8_t> bytes,
                                                   std::span<const uint8_t> stray_bits) {
  // A flag byte and a checksum byte at least: with fewer, no checksum vouches for anything.
  if (bytes.size() < 2 || stray_bits.empty() || stray_bits.size() >= kWholeByteBits ||
      std::find(stray_bits.begin(), stray_bits.end(), 1) == stray_bits.end())
    return std::nullopt;
  uint8_t sum = 0;
  for (const uint8_t byte : bytes) sum ^= byte;
  if (sum == 0) return std::nullopt;  // the whole bytes hold: the stray bits are an edge's
  PartialLastByte last;
  for (size_t b = 0; b < stray_bits.size(); ++b)
    if (stray_bits[b]) last.Byte |= static_cast<uint8_t>(0x80u >> b);
  if ((sum ^ last.Byte) != 0) return std::nullopt;
  last.Bits = static_cast<int>(stray_bits.size());
  return last;
}

}  // namespace morvandell
