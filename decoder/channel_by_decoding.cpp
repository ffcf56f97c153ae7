// Trying the channels of a stereo recording in turn, only when the stronger one fails.
#include "decoder/channel_by_decoding.h"

#include "audio/wav_reader.h"

namespace morvandell {
namespace {

// Stronger falls out of the switch to "mono", because a file keeps Stronger as its chosen channel
// only when it is not stereo.
std::string NameOf(ChannelChoice channel) {
  switch (channel) {
    case ChannelChoice::Left:
      return "left";
    case ChannelChoice::Right:
      return "right";
    case ChannelChoice::Mix:
      return "mix";
    case ChannelChoice::Stronger:
      break;
  }
  return "mono";
}

}  // namespace

// A stereo file whose ChannelText names neither the right channel nor the mix is taken to have
// loaded the left channel.
std::string LoadedChannelName(const WavInfo& info) {
  if (info.Channels != 2) return NameOf(ChannelChoice::Stronger);
  if (info.ChannelText == "stereo (right)") return NameOf(ChannelChoice::Right);
  if (info.ChannelText == "stereo (mix)") return NameOf(ChannelChoice::Mix);
  return NameOf(ChannelChoice::Left);
}

ChosenChannel ChooseChannelByDecoding(const std::string& path, SampleStore& store,
                                      LoadBuffers& buffers, const ChannelDecoder& decode) {
  // A file that is not stereo, or a raw file, is decoded once with no other channel to try; a
  // decoding that returns nothing marks the result stopped.
  if (store.Info.Channels != 2 || IsRawFileName(path)) {
    const bool stopped = !decode(store, ChannelChoice::Stronger);
    return ChosenChannel{ChannelChoice::Stronger, NameOf(ChannelChoice::Stronger), stopped};
  }
  const ChannelChoice stronger =
      store.Info.ChannelText == "stereo (right)" ? ChannelChoice::Right : ChannelChoice::Left;
  ChannelChoice best = stronger;
  const std::optional<CheckCount> first = decode(store, stronger);
  if (!first) return ChosenChannel{best, NameOf(best), true};
  CheckCount best_count = *first;
  // Clean means some checksum held and none failed, so no other channel can do better.
  if (best_count.Clean()) return ChosenChannel{best, NameOf(best)};
  const ChannelChoice weaker =
      stronger == ChannelChoice::Left ? ChannelChoice::Right : ChannelChoice::Left;
  for (const ChannelChoice channel : {weaker, ChannelChoice::Mix}) {
    // It loaded once: a second reading that fails leaves the channels tried so far.
    buffers.kept = std::move(store.WaveData);
    // A load that fails ends the tries, and best stays the winner among the channels decoded so
    // far.
    if (!LoadSamples(path, store, buffers, channel)) break;
    const std::optional<CheckCount> count = decode(store, channel);
    if (!count) return ChosenChannel{channel, NameOf(channel), true};
    // Only strictly more OK checksums win, and BAD counts are not compared, so with left at 3 OK
    // and 1 BAD and right at 3 OK and 0 BAD, left is kept.
    if (count->ok > best_count.ok) {
      best = channel;
      best_count = *count;
    }
  }
  // The name is best's, while `store` holds whichever channel was loaded last.
  return ChosenChannel{best, NameOf(best)};
}

}  // namespace morvandell
