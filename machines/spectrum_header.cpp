// Spectrum header blocks.
#include "machines/spectrum_header.h"

namespace morvandell {
namespace {

// ReadSpectrumHeader refuses any block whose first byte is not this flag.
constexpr uint8_t kHeaderFlag = 0x00;
constexpr uint8_t kLastFileType = 3;
// These are byte offsets in the 19-byte block. Bytes 2 to 11 hold the name and byte 18 the
// checksum, and neither is read here.
constexpr size_t kTypeAt = 1, kLengthAt = 12, kParameter1At = 14, kParameter2At = 16;

// Reads a little-endian word, so bytes 0x34, 0x12 give 0x1234. The caller must make sure `at + 1`
// is in range, and the size check in ReadSpectrumHeader does that.
uint16_t WordAt(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

}  // namespace

std::optional<SpectrumHeader> ReadSpectrumHeader(std::span<const uint8_t> header_block) {
  // A type above Code is refused here, so the cast below always gives one of the four enumerators.
  if (header_block.size() != kSpectrumHeaderBlockBytes || header_block[0] != kHeaderFlag ||
      header_block[kTypeAt] > kLastFileType)
    return std::nullopt;
  return SpectrumHeader{static_cast<SpectrumFileType>(header_block[kTypeAt]),
                        WordAt(header_block, kLengthAt), WordAt(header_block, kParameter1At),
                        WordAt(header_block, kParameter2At)};
}

}  // namespace morvandell
