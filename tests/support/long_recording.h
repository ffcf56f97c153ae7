// Test helper: a recording long enough that loading and measuring it takes a while, so that a
// test can interrupt a program in the middle of its work.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/sound_files.h"

namespace morvandell::testing {

// Minutes of pulses of varying lengths, as a RAW file: choosing the levels alone takes seconds.
inline void WriteLongRecording(const std::string& path) {
  std::vector<uint8_t> samples;
  samples.reserve(40'000'000);
  while (samples.size() < 40'000'000) {
    const size_t length = 6 + samples.size() / 7 % 9;
    samples.insert(samples.end(), length, 220);
    samples.insert(samples.end(), length, 30);
  }
  audio_test::WriteBytes(path, samples);
}

}  // namespace morvandell::testing
