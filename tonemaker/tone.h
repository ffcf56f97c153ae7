// The test tone: 201 unsigned 8-bit samples of a 400 Hz sine at 22050 samples per second,
// amplitude 50 around the silence level 128.
#pragma once

#include <array>
#include <cstdint>

namespace tonemaker {

inline constexpr int kToneSampleCount = 201;
inline constexpr double kToneFrequency = 400.0;
inline constexpr double kToneSampleRate = 22050.0;
inline constexpr double kToneAmplitude = 50.0;
inline constexpr double kToneCentre = 128.0;

using ToneSamples = std::array<uint8_t, kToneSampleCount>;

// Sample k is floor(128 + 50 sin(k w)), computed by rotating a unit vector by w at each step.
ToneSamples MakeTone();

}  // namespace tonemaker
