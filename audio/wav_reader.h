// Reads a recording into the sample store: any rate, 8/16/24/32-bit integer or float PCM,
// mono or stereo, WAV (also WAVE_FORMAT_EXTENSIBLE), FLAC, AIFF, OGG through libsndfile, and
// headerless 8-bit RAW files, converted to unsigned 8-bit mono at 22050 samples per second.
#pragma once

#include <cstdint>
#include <string>

#include "audio/sample_store.h"
#include "common/result.h"

namespace morvandell {

// Why a load failed; the window picks its message box by it.
enum class LoadFailure {
  Corrupt,   // not a sound file we can read ("Wav format corrupt!")
  TooBig,    // more than kMaxStoreSamples once held ("File too big ! (Buffer overflow)")
  Unreadable,  // missing, unreadable, or out of memory
};

struct LoadError {
  LoadFailure kind;
  std::string message;  // names the file and the reason
};

// The most samples a recording may hold once converted (about 75 minutes at 22050 per second).
inline constexpr int64_t kMaxStoreSamples = 100'000'000;

// True when the name ends in ".raw" (any case): such a file is read as headerless 8-bit data.
bool IsRawFileName(const std::string& path);

// Reads the format of a sound file (not RAW) into a WavInfo, without reading samples.
Result<WavInfo> ReadWavHeader(const std::string& path);

// Replaces store.WaveData and store.Info from the file and sets WorkingRate to 22050.
// On failure the store is untouched. Does not touch ErrorMarks, selection or scroll state:
// the load command resets those.
// Returns the LoadError on failure.
struct LoadResult {
  bool ok = true;
  LoadError error{LoadFailure::Corrupt, {}};
};
LoadResult LoadSamples(const std::string& path, SampleStore& store);

// The status-bar text of a loaded file: "Info: 22050Hz - mono - 8 bits - 00:45mn / 176400Kbps."
// or, for a RAW file, "Info: (Raw file)22050Hz - mono - 8 bits.".
std::string StatusText(const WavInfo& info, bool raw);

}  // namespace morvandell
