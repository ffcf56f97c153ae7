// The checks of an Amstrad CPC tape record: a sync byte, then 256-byte segments each followed
// by its CRC (CRC-16/CCITT from FFFF, inverted, high byte first), then the trailer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "blocks/block_list.h"

namespace morvandell {

inline constexpr size_t kCpcSegmentBytes = 256;

// The CRC a segment is stored with.
uint16_t CpcSegmentCrc(std::span<const uint8_t> segment);

// Ok when every whole segment of the record (sync byte first) has its CRC right, Bad when one
// has not, None when the record holds no whole segment.
BlockCheck CheckCpcSegments(std::span<const uint8_t> record);

}  // namespace morvandell
