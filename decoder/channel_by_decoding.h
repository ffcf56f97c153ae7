// The channel of a stereo recording chosen by what decodes: the louder channel may hold only hum
// and hiss while the other holds the tape.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "audio/channel_choice.h"
#include "audio/sample_store.h"
#include "audio/sound_decoding.h"
#include "common/result.h"
#include "decoder/check_count.h"

namespace morvandell {

// Decodes a loaded recording, keeping what it gave under `channel` for the caller; returns how
// many checksums held and failed, or nothing when the decoding was stopped (no other channel is
// tried then).
using ChannelDecoder =
    std::function<std::optional<CheckCount>(const SampleStore& store, ChannelChoice channel)>;

struct ChosenChannel {
  ChannelChoice channel = ChannelChoice::Stronger;  // Stronger for a file that is not stereo
  std::string name;                                 // "left", "right", "mix" or "mono"
  bool stopped = false;  // a decoding was stopped: `channel` is the one loaded last
};

// Decodes `store`, which holds `path` loaded with its stronger channel. When the file is stereo
// and that decoding leaves a block BAD or none OK, the other channel and then the mix of both are
// loaded and decoded too. The channel with the most good checksums wins; a tie goes to the one
// tried first, the stronger channel. `store` holds the last one loaded; each load builds its
// samples in `buffers` (a batch worker's memory, see LoadBuffers). A second reading that fails
// leaves the channels tried so far.
ChosenChannel ChooseChannelByDecoding(const std::string& path, SampleStore& store,
                                      LoadBuffers& buffers, const ChannelDecoder& decode);

// The name of the channel `info` says a load kept: "mono" for a file that is not stereo.
std::string LoadedChannelName(const WavInfo& info);

}  // namespace morvandell
