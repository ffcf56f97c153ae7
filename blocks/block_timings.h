// The timings a Spectrum block was recorded with, measured from its sound, in T-states of the
// Spectrum's 3.5 MHz clock. A block near the ROM's own is written as a standard speed block;
// any other keeps its timings (a turbo block), for the tape's own loader expects them.
#pragma once

#include <cstdint>
#include <optional>

namespace morvandell {

struct BlockTimings {
  int32_t Pilot = 0;        // one pilot pulse
  int32_t PilotPulses = 0;  // pilot pulses measured before the sync
  int32_t Sync1 = 0;
  int32_t Sync2 = 0;
  int32_t Zero = 0;  // each of the two pulses of a 0 bit
  int32_t One = 0;   // each of the two pulses of a 1 bit
};

inline constexpr BlockTimings kRomTimings{2168, 0, 667, 735, 855, 1710};

// Pilot and bit pulses within 15 % of the ROM's: a recorder off speed, not a turbo loader.
// The sync pulses are too short to tell, and a pilot's length varies from saver to saver.
inline bool NearRomTimings(const BlockTimings& timings) {
  const auto near = [](int32_t measured, int32_t rom) {
    return measured * 100 >= rom * 85 && measured * 100 <= rom * 115;
  };
  return near(timings.Pilot, kRomTimings.Pilot) && near(timings.Zero, kRomTimings.Zero) &&
         near(timings.One, kRomTimings.One);
}

// A block written with its own timings: measured, and away from the ROM's.
inline bool IsTurbo(const std::optional<BlockTimings>& timings) {
  return timings && !NearRomTimings(*timings);
}

}  // namespace morvandell
