// Which channel of a stereo recording the loader keeps.
#pragma once

namespace morvandell {

enum class ChannelChoice {
  Stronger,  // the channel with the larger RMS distance from the centre line
  Left,
  Right,
  Mix,  // the average of the two channels
};

}  // namespace morvandell
