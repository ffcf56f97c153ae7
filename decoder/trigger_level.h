// Automatic trigger and ignore levels: from the pulse values of a measuring run, the level
// that separates short from long pulses and the level under which pulses are noise.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/result.h"

namespace morvandell {

struct TriggerLevels {
  int32_t Slevel = 0;       // pulses at or above it are long (1 bits)
  int32_t IgnoreLevel = 0;  // pulses at or below it are noise (no bit)
};

// Chooses both levels from Surfaces pulse values (PulseList of a measuring run). An error when
// the values do not show two bands of pulses.
Result<TriggerLevels> ChooseTriggerLevels(std::span<const int32_t> pulse_values);

// The levels of every pair of bands that could be the short and the long pulses, the likeliest
// (the one ChooseTriggerLevels picks) first. Long hiss barely over the silence threshold forms
// bands of one- and two-sample pulses that can outnumber the bits of a short tape; a caller
// that can tell good blocks from bad ones tries the others too.
std::vector<TriggerLevels> TriggerLevelCandidates(std::span<const int32_t> pulse_values);

}  // namespace morvandell
