/*
 * Checks the texts of the status line: DurationText turns frames and a rate into minutes and
 * seconds, and StatusText builds the WAV and RAW forms of the info line from a WavInfo.
 */
#include <gtest/gtest.h>

#include "audio/sample_store.h"
#include "audio/wav_reader.h"

namespace morvandell {
namespace {

TEST(StatusText, DurationRoundsTheWholeTimeAndCarries) {
  // The whole time is rounded before it is split. For example, 597 frames at 10 Hz is 59.7 s,
  // which rounds to 60 s and prints as 01:00, never 00:60. The minutes are not capped: 6000 s
  // prints as 100:00.
  const struct {
    int64_t frames;
    int rate;
    const char* text;
  } cases[] = {
      {0, 22050, "00:00"},
      {998865, 22050, "00:45"},  // 45.3 s
      {1256, 10, "02:06"},
      {597, 10, "01:00"},  // 59.7 s carries
      {585, 10, "00:58"},
      {595, 10, "01:00"},  // halves to even
      {3600 * 44100, 44100, "60:00"},
      {6000, 1, "100:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(DurationText(c.frames, c.rate), c.text) << c.frames;
}

TEST(StatusText, WavAndRawForms) {
  WavInfo info;
  info.RateText = "22050";
  info.Channels = 1;
  info.Bits = 8;
  info.BitRate = 176400;
  info.DurationText = "00:45";
  info.ChannelText = "mono";
  EXPECT_EQ(StatusText(info, false), "Info: 22050Hz - mono - 8 bits - 00:45mn / 176400Kbps.");
  // The RAW form leaves out the duration and the bit rate.
  EXPECT_EQ(StatusText(info, true), "Info: (Raw file)22050Hz - mono - 8 bits.");

  info.RateText = "44100";
  info.Channels = 2;
  info.Bits = 16;
  info.BitRate = 1411200;
  info.ChannelText = "stereo (right)";
  EXPECT_EQ(StatusText(info, false),
            "Info: 44100Hz - stereo (right) - 16 bits - 00:45mn / 1411200Kbps.");
}

}  // namespace
}  // namespace morvandell
