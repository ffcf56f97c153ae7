// Saves the working recording as an 8-bit mono PCM WAV file at 22050 Hz.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/progress.h"
#include "common/result.h"

namespace morvandell {

// Writes `WaveData` behind a 44-byte header ("RIFF", 36 + n, "WAVE", a 16-byte "fmt " chunk of
// PCM, 1 channel, 22050 Hz, 22050 bytes per second, 1 byte per frame, 8 bits, then "data", n).
// No pad byte, no other chunk. The file is replaced atomically: on failure the old file is
// untouched and the error names the path and the reason. The writing reports to `progress`;
// stopped there, it leaves the old file and returns an error of kind Cancelled.
Status Save_Wav(std::span<const uint8_t> WaveData, const std::string& File_Name,
                const Progress& progress = {});

// The name the save command writes to: the chosen name with ".wav" appended unless its
// upper-case form contains ".WAV" anywhere ("game" -> "game.wav"; "my.wave" stays).
std::string WavSaveName(const std::string& chosen);

}  // namespace morvandell
