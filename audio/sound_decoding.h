// Streams the samples of an open libsndfile file into store samples: every channel is
// converted to 8 bits at 22050 per second in fixed-size chunks, and the channel with the
// stronger signal is kept.
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <vector>

#include "audio/channel_choice.h"
#include "common/result.h"

namespace morvandell {

// How a file's samples are read and how wide they count.
enum class SampleEncoding { Short, Int, Float };

struct SampleFormat {
  int bits;  // bits per sample as the status text shows them (32 for float files)
  SampleEncoding encoding;
};

// The width and reading of a libsndfile format code.
SampleFormat SampleFormatOf(int sf_format);

// Memory a caller keeps from one load to the next (a batch worker): each load converts the
// channel it keeps into it instead of asking for fresh memory, whose pages the system must
// clear, for every file. The other channel of a stereo file is freed once the load ends, so that
// the decoding that follows holds one copy of the recording.
struct LoadBuffers {
  std::vector<uint8_t> kept;  // the next store's samples; give WaveData back here when done
};

struct DecodedSound {
  std::vector<uint8_t> samples;  // unsigned 8-bit at 22050 per second
  int channel = 0;               // index of the channel kept; kMixedChannels for the mix
};

inline constexpr int kMixedChannels = -1;

// Reads up to info.frames frames from `file` (fewer when the file ends early). Memory: the
// store of both channels of a stereo file kept by strength or mixed (the stronger one is known
// only at the end), of one channel otherwise: mono, a named stereo channel (only it is
// converted), and more than two channels (the file is then read twice; an error when it cannot
// be read again from the start). May throw std::bad_alloc; the
// caller turns it into an error. The first channel is built in buffers.kept (taken from it).
// `choice` picks the channel of a stereo file; other files keep their stronger channel.
Result<DecodedSound> DecodeSound(SNDFILE* file, const SF_INFO& info, LoadBuffers& buffers,
                                 ChannelChoice choice = ChannelChoice::Stronger);

}  // namespace morvandell
