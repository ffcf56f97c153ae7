#include "decoder/channel_by_decoding.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "audio/wav_reader.h"
#include "tests/support/sound_files.h"

namespace morvandell {
namespace {

using audio_test::ScratchDir;
using audio_test::WriteSound;

// A second of constant level per channel at 22050 Hz: the stored sample tells which channel (or
// the mix) was loaded: left 192, right 96, mix 144.
std::string WriteTwoChannels(const ScratchDir& dir, int channels) {
  const std::string path = dir / "tape.wav";
  std::vector<float> samples;
  for (int i = 0; i < kStoreRate; ++i) {
    samples.push_back(0.5f);
    if (channels == 2) samples.push_back(-0.25f);
  }
  EXPECT_TRUE(WriteSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, kStoreRate, channels, samples));
  return path;
}

const std::map<int, ChannelChoice> kChannelOfLevel = {
    {192, ChannelChoice::Left}, {96, ChannelChoice::Right}, {144, ChannelChoice::Mix}};

TEST(ChooseChannelByDecoding, TriesTheOthersOnlyWhenTheStrongerFails) {
  const ScratchDir dir;
  const std::string stereo = WriteTwoChannels(dir, 2);
  struct Case {
    const char* what;
    std::map<ChannelChoice, CheckCount> counts;  // what decoding each channel gives
    std::vector<ChannelChoice> tried;
    const char* chosen;
  };
  using enum ChannelChoice;
  const Case cases[] = {
      {"stronger clean", {{Left, {3, 0}}}, {Left}, "left"},
      {"weaker decodes",
       {{Left, {0, 2}}, {Right, {2, 0}}, {Mix, {1, 1}}},
       {Left, Right, Mix},
       "right"},
      {"mix decodes most",
       {{Left, {0, 0}}, {Right, {1, 1}}, {Mix, {2, 0}}},
       {Left, Right, Mix},
       "mix"},
      // Fewer failures alone do not move away from the stronger channel.
      {"tie on good blocks",
       {{Left, {1, 3}}, {Right, {1, 0}}, {Mix, {0, 0}}},
       {Left, Right, Mix},
       "left"},
  };
  LoadBuffers buffers;  // shared by the cases, as a batch worker shares them
  for (const Case& c : cases) {
    std::vector<ChannelChoice> tried;
    SampleStore store;
    ASSERT_TRUE(LoadSamples(stereo, store, buffers));
    const ChosenChannel chosen = ChooseChannelByDecoding(
        stereo, store, buffers, [&](const SampleStore& loaded, ChannelChoice channel) {
          tried.push_back(channel);
          // The store holds the channel the decoder is told about.
          EXPECT_EQ(kChannelOfLevel.at(loaded.WaveData[100]), channel) << c.what;
          return c.counts.at(channel);
        });
    EXPECT_EQ(tried, c.tried) << c.what;
    EXPECT_EQ(chosen.name, c.chosen) << c.what;
  }
}

TEST(ChooseChannelByDecoding, MonoIsDecodedOnce) {
  const ScratchDir dir;
  int decodings = 0;
  SampleStore store;
  LoadBuffers buffers;
  const std::string mono_file = WriteTwoChannels(dir, 1);
  ASSERT_TRUE(LoadSamples(mono_file, store, buffers));
  const ChosenChannel mono =
      ChooseChannelByDecoding(mono_file, store, buffers, [&](const SampleStore&, ChannelChoice) {
        ++decodings;
        return CheckCount{};
      });
  EXPECT_EQ(decodings, 1);
  EXPECT_EQ(mono.name, "mono");
}

}  // namespace
}  // namespace morvandell
