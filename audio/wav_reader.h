// Reads a recording into the sample store: any rate, 8/16/24/32-bit integer or float PCM,
// mono or stereo, WAV (also WAVE_FORMAT_EXTENSIBLE), FLAC, AIFF, OGG through libsndfile, and
// headerless 8-bit RAW files, converted to unsigned 8-bit mono at 22050 samples per second.
#pragma once

#include <cstdint>
#include <string>

#include "audio/channel_choice.h"
#include "audio/sample_store.h"
#include "audio/sound_decoding.h"
#include "common/result.h"

namespace morvandell {

// The most samples a recording may hold once converted (about 75 minutes at 22050 per second).
inline constexpr int64_t kMaxStoreSamples = 100'000'000;

// The lowest sample rate a recording may have: the shortest tape pulses (about 1 kHz and up)
// need several samples each. A slower file is refused from its header.
inline constexpr int kLowestSampleRate = 4000;

// True when the name ends in ".raw" (any case): such a file is read as headerless 8-bit data.
bool IsRawFileName(const std::string& path);

// Reads the format of a sound file (not RAW) into a WavInfo, without reading samples.
// ChannelText is "mono", or "stereo" until LoadSamples knows which channel it keeps.
Result<WavInfo> ReadWavHeader(const std::string& path);

// Replaces store.WaveData and store.Info from the file and sets WorkingRate to 22050.
// A RAW file is all its bytes from offset 0, taken as 22050 Hz; it sets only RateText,
// Channels, Bits and ChannelText of the Info, the other fields keep the previous file's.
// On failure the store is untouched and the error's kind tells the window which message box to
// show: Corrupt for a file that is not a sound file we can read or holds no samples ("Wav format
// corrupt!"), TooBig for more than kMaxStoreSamples once held ("File too big ! (Buffer
// overflow)"), Failed for a missing or unreadable file, a rate below kLowestSampleRate or too
// little memory. Does not touch
// ErrorMarks, selection or scroll state: the load command resets those. `channels` picks the
// channel of a stereo file (ChannelText then says "stereo (left)", "(right)" or "(mix)").
Status LoadSamples(const std::string& path, SampleStore& store,
                   ChannelChoice channels = ChannelChoice::Stronger);
// The same, building the samples in `buffers` (see LoadBuffers) rather than in fresh memory.
Status LoadSamples(const std::string& path, SampleStore& store, LoadBuffers& buffers,
                   ChannelChoice channels = ChannelChoice::Stronger);

// Playing time of `frames` frames at `rate` per second as mm:ss, whole seconds rounded half
// to even (59.7 s is "01:00"). Minutes take more digits when needed.
std::string DurationText(int64_t frames, int rate);

// The status-bar text of a loaded file: "Info: 22050Hz - mono - 8 bits - 00:45mn / 176400Kbps."
// or, for a RAW file, "Info: (Raw file)22050Hz - mono - 8 bits.". A stereo file names the
// channel kept ("stereo (right)"). Build it from store.Info after LoadSamples.
std::string StatusText(const WavInfo& info, bool raw);

}  // namespace morvandell
