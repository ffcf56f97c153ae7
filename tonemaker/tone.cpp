// The tone by a rotation recurrence: one cosine and one sine for the whole tone.
#include "tone.h"

#include <cmath>
#include <numbers>

namespace tonemaker {

ToneSamples MakeTone() {
  const double step = 2.0 * std::numbers::pi * kToneFrequency / kToneSampleRate;
  const double cw = std::cos(step), sw = std::sin(step);
  double x = 0.0, y = -1.0;  // x is sin of the current angle
  ToneSamples samples{};
  for (uint8_t& sample : samples) {
    sample = static_cast<uint8_t>(std::floor(kToneCentre + kToneAmplitude * x));
    const double next_x = x * cw - y * sw;
    y = x * sw + y * cw;
    x = next_x;
  }
  return samples;
}

}  // namespace tonemaker
