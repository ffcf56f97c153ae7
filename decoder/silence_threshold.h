// The automatic silence threshold: high enough that the hiss of the quiet stretches between
// blocks stays silence, low enough that every wave of the signal still reaches it.
#pragma once

#include <cstdint>
#include <span>

namespace morvandell {

inline constexpr int32_t kDefaultSilenceThreshold = 140;  // the window's starting value

// Chooses the threshold from the peaks of short windows of `samples`: they fall into a quiet
// class (hiss between blocks) and a loud one (the tape's waves). The threshold is the default
// unless the quiet class's hiss reaches it; then it is raised just above the hiss, but never
// past the middle between hiss and signal. A recording without both classes gets the default.
// A recording whose waves barely reach the default (a quiet one) gets the threshold halfway
// between hiss and waves.
int32_t ChooseSilenceThreshold(std::span<const uint8_t> samples);

// The same, also kept above the level the signal rests at between bursts of pulses: coupled
// through a capacitor, a recording rests above the silence level after each burst, inside the
// windows whose peaks are the waves'. For the decoders that count pulses in bursts (ZX81);
// the sine-like waves of other tapes have no such rest and keep ChooseSilenceThreshold's.
int32_t ChooseThresholdOverRest(std::span<const uint8_t> samples);

}  // namespace morvandell
