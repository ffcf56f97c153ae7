/*
 * Checks Amstrad CPC tape records. CpcSegmentCrc computes the CRC of one segment, and
 * CheckCpcSegments walks the stored segments after the sync byte and compares each against the CRC
 * stored behind it.
 */
#include "decoder/cpc_record.h"

namespace morvandell {
namespace {

constexpr uint16_t kCcittPolynomial = 0x1021;
constexpr size_t kStoredSegment = kCpcSegmentBytes + 2;

}  // namespace

uint16_t CpcSegmentCrc(std::span<const uint8_t> segment) {
  uint16_t crc = 0xFFFF;
  for (const uint8_t byte : segment) {
    crc = static_cast<uint16_t>(crc ^ (byte << 8));
    for (int bit = 0; bit < 8; ++bit)
      crc = static_cast<uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ kCcittPolynomial : crc << 1);
  }
  return static_cast<uint16_t>(~crc);
}

BlockCheck CheckCpcSegments(std::span<const uint8_t> record) {
  if (record.size() < 1 + kStoredSegment) return BlockCheck::None;
  // Steps 258 bytes at a time (a segment plus its two CRC bytes) from index 1. Any tail shorter
  // than that, such as the trailer, is never checked.
  for (size_t p = 1; p + kStoredSegment <= record.size(); p += kStoredSegment) {
    const uint16_t stored = static_cast<uint16_t>((record[p + kCpcSegmentBytes] << 8) |
                                                  record[p + kCpcSegmentBytes + 1]);
    if (CpcSegmentCrc(record.subspan(p, kCpcSegmentBytes)) != stored) return BlockCheck::Bad;
  }
  return BlockCheck::Ok;
}

}  // namespace morvandell
