// A small beep-coded recording: 40 samples of 60, then one burst per bit of `pulses[i]` pulses
// (each 2 samples of 200 and 2 of 60) followed by 28 more samples of 60, a pause of 29.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace morvandell::testing {

inline std::vector<uint8_t> BeepSignal(std::initializer_list<int> pulses) {
  constexpr int kLead = 40;
  constexpr int kPauseTail = 28;
  std::vector<uint8_t> wave(kLead, 60);
  for (int count : pulses) {
    for (int p = 0; p < count; ++p) wave.insert(wave.end(), {200, 200, 60, 60});
    wave.insert(wave.end(), kPauseTail, 60);
  }
  return wave;
}

}  // namespace morvandell::testing
