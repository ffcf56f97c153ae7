#include "blocks/cdt_writer.h"

#include <cstdint>
#include <span>
#include <vector>

#include "blocks/tzx_writer.h"

namespace morvandell {
namespace {

// Pulse lengths in T-states of the 3.5 MHz clock TZX counts in: a 0 bit is two pulses of
// 1167, a 1 bit two of twice that; the pilot is 2048 waves of a 1 bit, the synchronisation
// bit a 0 bit.
constexpr int32_t kZeroPulse = 1167;
constexpr int32_t kOnePulse = 2 * kZeroPulse;
constexpr BlockTimings kCpcTimings{.Pilot = kOnePulse,
                                   .PilotPulses = 2 * 2048,
                                   .Sync1 = kZeroPulse,
                                   .Sync2 = kZeroPulse,
                                   .Zero = kZeroPulse,
                                   .One = kOnePulse};
constexpr uint16_t kPauseAfterDataMs = 1000;
// A pilot shorter than this, where the recording started late, gets the firmware's length:
// the loader times the pilot before it reads the record.
constexpr int32_t kShortestPilotPulses = 512;

// The record's own timings where they were measured (the firmware saves at any speed), else
// the firmware's at 1000 baud.
BlockTimings TimingsOf(const BlockEntry& entry) {
  if (!entry.Timings) return kCpcTimings;
  BlockTimings timings = *entry.Timings;
  if (timings.PilotPulses < kShortestPilotPulses) timings.PilotPulses = kCpcTimings.PilotPulses;
  return timings;
}

void AppendCpcRecord(std::vector<uint8_t>& image, std::span<const uint8_t> record,
                     const BlockEntry& entry) {
  AppendTurboSpeedData(image, record, TimingsOf(entry), kPauseAfterDataMs);
}

}  // namespace

Result<TapeImage> Make_CDT(const BlockList& list, const BlockSource& blocks) {
  return MakeTzxImage(list, blocks, AppendCpcRecord);
}

}  // namespace morvandell
