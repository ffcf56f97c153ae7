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
int32_t ChooseSilenceThreshold(std::span<const uint8_t> samples);

}  // namespace morvandell
