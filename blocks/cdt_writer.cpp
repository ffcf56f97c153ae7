#include "blocks/cdt_writer.h"

#include <cstdint>
#include <span>
#include <vector>

#include "blocks/tzx_writer.h"

namespace morvandell {
namespace {

constexpr uint8_t kTurboSpeedDataBlock = 0x11;
// Pulse lengths in T-states of the 3.5 MHz clock TZX counts in: a 0 bit is two pulses of
// 1167, a 1 bit two of twice that; the pilot is 2048 waves of a 1 bit, the synchronisation
// bit a 0 bit.
constexpr uint16_t kZeroPulse = 1167;
constexpr uint16_t kOnePulse = 2 * kZeroPulse;
constexpr uint16_t kPilotPulses = 2 * 2048;
constexpr uint8_t kBitsInLastByte = 8;
constexpr uint16_t kPauseAfterDataMs = 1000;

void AppendCpcRecord(std::vector<uint8_t>& image, std::span<const uint8_t> record) {
  image.push_back(kTurboSpeedDataBlock);
  for (const uint16_t word :
       {kOnePulse, kZeroPulse, kZeroPulse, kZeroPulse, kOnePulse, kPilotPulses})
    AppendWord(image, word);
  image.push_back(kBitsInLastByte);
  AppendWord(image, kPauseAfterDataMs);
  const auto length = static_cast<uint32_t>(record.size());
  for (int shift = 0; shift < 24; shift += 8)
    image.push_back(static_cast<uint8_t>(length >> shift));
  image.insert(image.end(), record.begin(), record.end());
}

}  // namespace

Result<TapeImage> Make_CDT(const BlockList& list, const BlockSource& blocks) {
  return MakeTzxImage(list, blocks, AppendCpcRecord);
}

}  // namespace morvandell
