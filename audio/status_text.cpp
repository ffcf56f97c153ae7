// The texts that describe a loaded recording in the window's status bar.
#include <string>

#include "audio/wav_reader.h"
#include "common/numbers.h"

namespace morvandell {

std::string DurationText(int64_t frames, int rate) {
  if (rate <= 0 || frames < 0) return "00:00";
  // Round the whole time first so that 59.7 s carries into the minutes.
  const int64_t seconds = RoundHalfEven(static_cast<double>(frames) / rate);
  return FormatMinDigits(seconds / 60, 2) + ":" + FormatMinDigits(seconds % 60, 2);
}

std::string StatusText(const WavInfo& info, bool raw) {
  if (raw) {
    return "Info: (Raw file)" + info.RateText + "Hz - mono - " + std::to_string(info.Bits) +
           " bits.";
  }
  const std::string channels =
      !info.ChannelText.empty() ? info.ChannelText : (info.Channels == 1 ? "mono" : "stereo");
  return "Info: " + info.RateText + "Hz - " + channels + " - " + std::to_string(info.Bits) +
         " bits - " + info.DurationText + "mn / " + std::to_string(info.BitRate) + "Kbps.";
}

}  // namespace morvandell
