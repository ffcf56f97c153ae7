// Damage as a worn tape or a bad recording gives it, made in the data of an 8-bit mono WAV file:
// a dip to 2 % of the level, a fade to a tenth of it, the level gone, or a click at full scale.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/sound_files.h"

namespace morvandell::testing {

enum class Hit { Dip, Fade, Gone, Click };

struct Damage {
  Hit hit;
  double at_seconds;
  double ms;
};

// Damages the WAV file `wav` sampled at `rate` in place; false when its data chunk is not found
// or a damage lies past its end.
inline bool DamageWav(const std::string& wav, int rate, const std::vector<Damage>& damage) {
  std::vector<uint8_t> file = audio_test::ReadBytes(wav);
  size_t data = 12;
  while (data + 8 <= file.size() &&
         std::string(file.begin() + data, file.begin() + data + 4) != "data")
    data += 8 + (file[data + 4] | file[data + 5] << 8 | file[data + 6] << 16 |
                 size_t{file[data + 7]} << 24);
  if (data + 8 >= file.size()) return false;
  data += 8;
  for (const Damage& d : damage) {
    const auto first = data + static_cast<size_t>(d.at_seconds * rate);
    const auto count = static_cast<size_t>(d.ms * rate / 1000);
    if (first + count > file.size()) return false;
    for (size_t i = first; i < first + count; ++i)
      file[i] = d.hit == Hit::Dip    ? static_cast<uint8_t>(128 + (file[i] - 128) / 50)
                : d.hit == Hit::Fade ? static_cast<uint8_t>(128 + (file[i] - 128) / 10)
                : d.hit == Hit::Gone ? 128
                                     : 255;
  }
  audio_test::WriteBytes(wav, file);
  return true;
}

// Lowers `count` samples of unsigned 8-bit `samples` from `first` on to `share` of their level
// about the silence level 128, as a dip of a tape's level does.
inline void DipLevel(std::vector<uint8_t>& samples, size_t first, size_t count, double share) {
  for (size_t i = first; i < first + count && i < samples.size(); ++i)
    samples[i] = static_cast<uint8_t>(128 + std::lround((samples[i] - 128) * share));
}

}  // namespace morvandell::testing
