/*
 * Exercises LoadSamples and ReadWavHeader on files written either through libsndfile by WriteSound
 * or byte by byte after WavHeader. Every input becomes one channel of 8-bit samples at kStoreRate,
 * and WavInfo describes the file. Most tests load a square wave and read the middle of its
 * segments, where rate conversion cannot blur the level. Failing loads start from LoadedStore and
 * must leave it untouched, with the error's kind and message checked as well.
 */
#include "audio/wav_reader.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "audio/sample_store.h"
#include "audio/wav_writer.h"
#include "tests/support/sound_files.h"

namespace morvandell {
namespace {

using audio_test::ReadBytes;
using audio_test::ScratchDir;
using audio_test::WavHeader;
using audio_test::WriteBytes;
using audio_test::WriteSound;

// Each segment is rate / 100 frames.
constexpr int kSegments = 50;  // half a second of 10 ms segments

// A square wave of 10 ms segments alternating +amplitude and -amplitude; in the middle of
// each segment the store holds 128 + amplitude x 128.
std::vector<float> Square(int rate, float amplitude) {
  // Integer division: at 11025 Hz a segment is 110 frames, slightly under 10 ms, which
  // MiddleOfSegment accounts for by using the same division.
  const int segment = rate / 100;
  std::vector<float> wave;
  // Even segments are positive and odd ones negative, so at amplitude 0.5 the middles read 192 and
  // 64.
  for (int k = 0; k < kSegments; ++k)
    wave.insert(wave.end(), segment, k % 2 ? -amplitude : amplitude);
  return wave;
}

// Writes left and then right for each frame; right must be at least as long as left.
std::vector<float> Interleave(const std::vector<float>& left, const std::vector<float>& right) {
  std::vector<float> both;
  for (size_t i = 0; i < left.size(); ++i) both.insert(both.end(), {left[i], right[i]});
  return both;
}

// The store sample in the middle of segment k of a Square wave at `rate`.
uint8_t MiddleOfSegment(const SampleStore& store, int rate, int k) {
  // For example, at 44100 Hz segment 1 spans frames 441 to 881, and its middle is 441 + 220 = 661.
  const int64_t frame = static_cast<int64_t>(k) * (rate / 100) + rate / 200;
  // The frame is scaled to the store's rate with integer division, the same rounding down the
  // store length uses.
  return store.WaveData[static_cast<size_t>(frame * kStoreRate / rate)];
}

// A store that already holds a recording, to show that a failed load leaves it alone.
SampleStore LoadedStore() {
  SampleStore store;
  // These values differ from anything a test loads, so even a partial overwrite is visible.
  store.WaveData = {1, 2, 3};
  store.Info.RateText = "44100";
  store.Info.DurationText = "01:02";
  store.Info.FileSizeText = "999";
  store.Info.BitRate = 705600;
  store.WorkingRate = kStoreRate;
  return store;
}

// Checks the samples, the rate text and the duration text.
void ExpectUntouched(const SampleStore& store) {
  EXPECT_EQ(store.WaveData, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(store.Info.RateText, "44100");
  EXPECT_EQ(store.Info.DurationText, "01:02");
}

TEST(WavReader, RatesWidthsAndChannels) {
  const struct {
    int format;
    int bits;
  } widths[] = {{SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 8},   {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 16},
                {SF_FORMAT_WAV | SF_FORMAT_PCM_24, 24},  {SF_FORMAT_WAV | SF_FORMAT_PCM_32, 32},
                {SF_FORMAT_WAV | SF_FORMAT_FLOAT, 32},   {SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 16},
                {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 16}, {SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 24}};
  const ScratchDir dir;
  // 6 rates by 8 formats by 2 channel counts make 96 files, each written over the same path.
  for (int rate : {8000, 11025, 22050, 44100, 48000, 96000}) {
    for (const auto& width : widths) {
      for (int channels : {1, 2}) {
        const std::string path = dir / "t.snd";
        const std::vector<float> wave = Square(rate, 0.5f);
        // Stereo carries the signal only on the right; the left stays silent.
        const std::vector<float> samples =
            channels == 1 ? wave : Interleave(std::vector<float>(wave.size(), 0.f), wave);
        ASSERT_TRUE(WriteSound(path, width.format, rate, channels, samples));
        SCOPED_TRACE(std::to_string(rate) + " Hz, format " + std::to_string(width.format) + ", " +
                     std::to_string(channels) + " channels");

        SampleStore store;
        const Status loaded = LoadSamples(path, store);
        ASSERT_TRUE(loaded) << loaded.error().message;
        const auto frames = static_cast<int64_t>(wave.size());
        // The store length is the frame count scaled to kStoreRate, rounded down.
        EXPECT_EQ(static_cast<int64_t>(store.WaveData.size()), frames * kStoreRate / rate);
        for (int k = 0; k < kSegments; ++k) {
          ASSERT_EQ(MiddleOfSegment(store, rate, k), k % 2 ? 64 : 192) << "segment " << k;
        }
        const WavInfo& info = store.Info;
        EXPECT_EQ(info.RateText, std::to_string(rate));
        EXPECT_EQ(info.Channels, channels);
        EXPECT_EQ(info.Bits, width.bits);
        // For example, 16 bits times 2 channels times 44100 Hz is 1411200.
        EXPECT_EQ(info.BitRate, int64_t{width.bits} * channels * rate);
        EXPECT_EQ(info.ChannelText, channels == 1 ? "mono" : "stereo (right)");
        // FileSizeText is the file's size in bytes.
        EXPECT_EQ(info.FileSizeText, std::to_string(std::filesystem::file_size(path)));
        EXPECT_EQ(store.WorkingRate, kStoreRate);
      }
    }
  }
}

TEST(WavReader, KeepsTheStrongerChannelAndSaysWhich) {
  const ScratchDir dir;
  const std::string path = dir / "left.wav";
  ASSERT_TRUE(WriteSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2,
                         Interleave(Square(44100, 0.5f), Square(44100, 0.1f))));
  SampleStore store;
  ASSERT_TRUE(LoadSamples(path, store));
  // The left channel at 0.5 outweighs the right at 0.1, so segment 0 reads 192. The 50 segments of
  // 441 frames make 0.5 s, which rounds to even and prints as 00:00.
  EXPECT_EQ(MiddleOfSegment(store, 44100, 0), 192);
  EXPECT_EQ(StatusText(store.Info, false),
            "Info: 44100Hz - stereo (left) - 16 bits - 00:00mn / 1411200Kbps.");

  // ReadWavHeader describes the file without choosing a channel.
  const Result<WavInfo> header = ReadWavHeader(path);
  ASSERT_TRUE(header.ok());
  EXPECT_EQ(header.value().ChannelText, "stereo");
  EXPECT_EQ(header.value().RateText, "44100");
  EXPECT_EQ(header.value().Bits, 16);
}

// A batch worker loads one recording after another into the same buffers: each load gives what
// fresh memory gives, whatever a longer recording before it left there.
TEST(WavReader, ReusedBuffersLoadWhatFreshMemoryLoads) {
  const ScratchDir dir;
  // The values wrap past 255, so the 300 raw bytes are not all distinct.
  std::vector<uint8_t> raw(300);
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>(i * 7);
  WriteBytes(dir / "short.raw", raw);
  ASSERT_TRUE(WriteSound(dir / "long-right.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2,
                         Interleave(Square(44100, 0.1f), Square(44100, 0.7f))));
  ASSERT_TRUE(WriteSound(dir / "mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 22050, 1,
                         Square(22050, 0.3f)));
  // Cut to 1001 frames, which is shorter than every other file here.
  std::vector<float> short_left = Square(48000, 0.6f);
  short_left.resize(1001);
  ASSERT_TRUE(WriteSound(dir / "short-left.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 2,
                         Interleave(short_left, std::vector<float>(1001, 0.2f))));
  LoadBuffers buffers;
  // Long files come before short ones, so the buffers still hold the leftovers of a longer load,
  // and the second pass repeats this with buffers already used.
  for (const char* name : {"long-right.wav", "short.raw", "mono.wav", "short-left.wav",
                           "long-right.wav", "short-left.wav"}) {
    SampleStore fresh;
    ASSERT_TRUE(LoadSamples(dir / name, fresh)) << name;
    SampleStore reused;
    ASSERT_TRUE(LoadSamples(dir / name, reused, buffers)) << name;
    EXPECT_EQ(reused.WaveData, fresh.WaveData) << name;
    EXPECT_EQ(reused.Info.ChannelText, fresh.Info.ChannelText) << name;
    // Handing the loaded samples back as buffers.kept makes the next load reuse that memory.
    buffers.kept = std::move(reused.WaveData);
  }
}

TEST(WavReader, EitherStereoChannelOrTheirMixOnRequest) {
  const ScratchDir dir;
  const std::string path = dir / "two.wav";
  ASSERT_TRUE(WriteSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2,
                         Interleave(Square(44100, 0.5f), Square(44100, -0.25f))));
  // The right channel is inverted at 0.25. Right alone gives 128 - 32 = 96, and the mix of 0.5 and
  // -0.25 averages 0.125, which gives 128 + 16 = 144. Stronger chooses left, because 0.5 outweighs
  // 0.25.
  const struct {
    ChannelChoice choice;
    int middle;
    const char* text;
  } cases[] = {{ChannelChoice::Stronger, 192, "stereo (left)"},
               {ChannelChoice::Left, 192, "stereo (left)"},
               {ChannelChoice::Right, 96, "stereo (right)"},
               {ChannelChoice::Mix, 144, "stereo (mix)"}};
  for (const auto& c : cases) {
    SampleStore store;
    ASSERT_TRUE(LoadSamples(path, store, c.choice));
    EXPECT_EQ(MiddleOfSegment(store, 44100, 0), c.middle) << c.text;
    EXPECT_EQ(store.Info.ChannelText, c.text);
  }
}

// A named channel is converted alone: it must come out as it does when the load keeps it for
// being the stronger one, at the rates and widths with their own conversion paths.
TEST(WavReader, ANamedChannelLoadsAsTheStrongerChannelWould) {
  const ScratchDir dir;
  std::mt19937 random(5);
  std::uniform_real_distribution<float> loud(-0.9f, 0.9f);
  std::uniform_real_distribution<float> quiet(-0.2f, 0.2f);
  for (const int rate : {22050, 44100, 48000, 11025}) {
    for (const int format : {SF_FORMAT_PCM_16, SF_FORMAT_PCM_24, SF_FORMAT_FLOAT}) {
      std::vector<float> strong(static_cast<size_t>(rate / 10 + 7));
      std::vector<float> weak(strong.size());
      for (size_t i = 0; i < strong.size(); ++i) {
        strong[i] = loud(random);
        weak[i] = quiet(random);
      }
      const std::string left = dir / "left.wav";
      const std::string right = dir / "right.wav";
      // The same two signals with the channels swapped: naming left in one file and right in the
      // other must match what Stronger keeps from the first file.
      ASSERT_TRUE(WriteSound(left, SF_FORMAT_WAV | format, rate, 2, Interleave(strong, weak)));
      ASSERT_TRUE(WriteSound(right, SF_FORMAT_WAV | format, rate, 2, Interleave(weak, strong)));
      SampleStore stronger, named_left, named_right;
      ASSERT_TRUE(LoadSamples(left, stronger));
      ASSERT_TRUE(LoadSamples(left, named_left, ChannelChoice::Left));
      ASSERT_TRUE(LoadSamples(right, named_right, ChannelChoice::Right));
      EXPECT_EQ(named_left.WaveData, stronger.WaveData) << rate << " " << format;
      EXPECT_EQ(named_right.WaveData, stronger.WaveData) << rate << " " << format;
      EXPECT_EQ(named_right.Info.ChannelText, "stereo (right)");
    }
  }
}

// On Linux ru_maxrss is in kilobytes, hence the factor of 1024. The value only ever grows, so the
// difference measures how far a load pushes the peak.
int64_t PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<int64_t>(usage.ru_maxrss) * 1024;
}

TEST(WavReader, MoreThanTwoChannelsHoldOnlyTheStrongestOne) {
  const ScratchDir dir;
  // Four channels, the signal on the third, the others weaker or silent.
  const std::vector<float> wave = Square(48000, 0.5f);
  const std::vector<float> weak = Square(48000, 0.1f);
  std::vector<float> samples;
  // Channel 3 (counted from 1) carries the signal, channel 1 the weaker copy, and channels 2 and 4
  // are silent.
  for (size_t i = 0; i < wave.size(); ++i) samples.insert(samples.end(), {weak[i], 0, wave[i], 0});
  const std::string four = dir / "four.wav";
  ASSERT_TRUE(WriteSound(four, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 4, samples));
  SampleStore store;
  ASSERT_TRUE(LoadSamples(four, store));
  EXPECT_EQ(static_cast<int64_t>(store.WaveData.size()),
            static_cast<int64_t>(wave.size()) * kStoreRate / 48000);
  for (int k = 0; k < kSegments; ++k)
    ASSERT_EQ(MiddleOfSegment(store, 48000, k), k % 2 ? 64 : 192) << "segment " << k;
  EXPECT_EQ(store.Info.ChannelText, "4 channels (channel 3)");

  // Eight channels at the lowest rate loaded, each sample 5.5 samples once held: the channels
  // held all at once would be 88 MB, the one kept 11 MB.
  constexpr int kChannels = 8;
  constexpr int64_t kFrames = 2'000'000;
  const std::string eight = dir / "eight.wav";
  {
    // 8-bit samples are unsigned, so 128 is silence. Only index 5, which is channel 6, alternates
    // between 64 and 192 from one frame to the next.
    std::vector<uint8_t> bytes =
        WavHeader(kChannels, kLowestSampleRate, 8, static_cast<uint32_t>(kFrames * kChannels));
    for (int64_t f = 0; f < kFrames; ++f)
      for (int c = 0; c < kChannels; ++c) bytes.push_back(c != 5 ? 128 : f % 2 ? 192 : 64);
    WriteBytes(eight, bytes);
  }
  const int64_t store_bytes = kFrames * kStoreRate / kLowestSampleRate;
  const int64_t peak_before = PeakResidentBytes();
  SampleStore slow_store;
  const Status loaded = LoadSamples(eight, slow_store);
  ASSERT_TRUE(loaded) << loaded.error().message;
  EXPECT_EQ(static_cast<int64_t>(slow_store.WaveData.size()), store_bytes);
  EXPECT_EQ(slow_store.Info.ChannelText, "8 channels (channel 6)");
  // The growth must stay below three store sizes, which rules out holding all eight channels at
  // once.
  EXPECT_LT(PeakResidentBytes() - peak_before, 3 * store_bytes);
}

TEST(WavReader, OggVorbisLoadsAtItsLength) {
  const ScratchDir dir;
  const std::string path = dir / "t.ogg";
  ASSERT_TRUE(WriteSound(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 1, Square(44100, 0.5f)));
  SampleStore store;
  const Status loaded = LoadSamples(path, store);
  ASSERT_TRUE(loaded) << loaded.error().message;
  // 22050 frames at 44100 Hz halve to 11025 store samples. Vorbis is lossy, so the levels get a
  // tolerance of 8.
  EXPECT_EQ(store.WaveData.size(), 11025u);
  EXPECT_NEAR(MiddleOfSegment(store, 44100, 0), 192, 8);
  EXPECT_NEAR(MiddleOfSegment(store, 44100, 1), 64, 8);
}

TEST(WavReader, SaveThenLoadGivesTheSameSamples) {
  const ScratchDir dir;
  std::vector<uint8_t> samples(5001);
  std::mt19937 random(3);
  for (auto& v : samples) v = static_cast<uint8_t>(random());
  // Save_Wav writes the bytes as they are, so loading them must give them back unchanged.
  ASSERT_TRUE(Save_Wav(samples, dir / "round.wav"));
  SampleStore store;
  ASSERT_TRUE(LoadSamples(dir / "round.wav", store));
  EXPECT_EQ(store.WaveData, samples);
  EXPECT_EQ(StatusText(store.Info, false), "Info: 22050Hz - mono - 8 bits - 00:00mn / 176400Kbps.");
}

// libsndfile takes a WAV whose data begins with "OggS" or "wvpk" for a compressed stream and
// refuses it; the samples of such a plain PCM file still load. Expected: the same file with one
// extra frame of silence before the marker, which libsndfile reads itself, less that frame.
TEST(WavReader, DataStartingLikeACompressedStreamLoads) {
  const ScratchDir dir;
  for (const std::string marker : {"OggS", "wvpk"}) {
    // The sample data begins with the marker's own bytes, followed by 3000 patterned bytes.
    std::vector<uint8_t> samples(marker.begin(), marker.end());
    for (int i = 0; i < 3000; ++i) samples.push_back(static_cast<uint8_t>(i * 37 % 251));
    SCOPED_TRACE(marker);
    // What our writer makes: the recording comes back as it was.
    ASSERT_TRUE(Save_Wav(samples, dir / "saved.wav"));
    SampleStore saved;
    const Status loaded_saved = LoadSamples(dir / "saved.wav", saved);
    ASSERT_TRUE(loaded_saved) << loaded_saved.error().message;
    EXPECT_EQ(saved.WaveData, samples);
    EXPECT_EQ(StatusText(saved.Info, false),
              "Info: 22050Hz - mono - 8 bits - 00:00mn / 176400Kbps.");

    for (const int bits : {8, 16}) {
      for (const int channels : {1, 2}) {
        SCOPED_TRACE(std::to_string(bits) + " bits, " + std::to_string(channels) + " channels");
        const uint8_t silence = bits == 8 ? 128 : 0;
        // Frames are 1, 2, 2 or 4 bytes, and data_bytes rounds down to whole frames.
        const size_t frame_bytes = static_cast<size_t>(bits / 8 * channels);
        const auto data_bytes = static_cast<uint32_t>(samples.size() / frame_bytes * frame_bytes);
        std::vector<uint8_t> file = WavHeader(channels, 22050, bits, data_bytes);
        file.insert(file.end(), samples.begin(), samples.begin() + data_bytes);
        // With one silent frame in front, the data no longer begins with the marker, so libsndfile
        // reads the file as it is.
        std::vector<uint8_t> shifted = WavHeader(channels, 22050, bits, data_bytes + frame_bytes);
        shifted.insert(shifted.end(), frame_bytes, silence);
        shifted.insert(shifted.end(), samples.begin(), samples.begin() + data_bytes);
        WriteBytes(dir / "marked.wav", file);
        WriteBytes(dir / "shifted.wav", shifted);

        SampleStore marked;
        SampleStore expected;
        const Status loaded = LoadSamples(dir / "marked.wav", marked);
        ASSERT_TRUE(loaded) << loaded.error().message;
        ASSERT_TRUE(LoadSamples(dir / "shifted.wav", expected));
        // The expected load holds one more sample, the silence at index 0.
        ASSERT_EQ(marked.WaveData.size() + 1, expected.WaveData.size());
        EXPECT_TRUE(std::equal(marked.WaveData.begin(), marked.WaveData.end(),
                               expected.WaveData.begin() + 1));
        EXPECT_EQ(marked.Info.Bits, bits);
        EXPECT_EQ(marked.Info.Channels, channels);
        EXPECT_EQ(ReadWavHeader(dir / "marked.wav").value().Bits, bits);
      }
    }
  }
}

// A FLAC may leave its length open (a stream written without seeking back): it is read to its
// end, not refused as too long.
TEST(WavReader, FlacOfUnknownLengthIsReadAsAStream) {
  const ScratchDir dir;
  const std::string path = dir / "stream.flac";
  std::vector<float> samples(3 * 22050);
  // The level flips every 10 samples, over 3 s at 22050 Hz.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 10) % 2 ? 0.5f : -0.5f;
  ASSERT_TRUE(WriteSound(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050, 1, samples));
  std::vector<uint8_t> bytes = ReadBytes(path);
  ASSERT_GT(bytes.size(), 26u);
  // STREAMINFO's 36-bit total sample count: the low 4 bits of byte 21 and bytes 22 to 25.
  bytes[21] &= 0xF0;
  std::fill(bytes.begin() + 22, bytes.begin() + 26, 0);
  // Zeroing the count leaves the total unknown, which FLAC permits for a stream.
  WriteBytes(path, bytes);
  SampleStore store;
  const Status loaded = LoadSamples(path, store);
  ASSERT_TRUE(loaded) << loaded.error().message;
  EXPECT_EQ(store.WaveData.size(), samples.size());
  // Even with the count cleared, ReadWavHeader reports the full 3 s.
  EXPECT_EQ(ReadWavHeader(path).value().DurationText, "00:03");
}

TEST(WavReader, SamplesAreExactlyTheDataChunk) {
  // A chunk before the data, an odd data length with its pad byte, and a chunk after it.
  std::vector<uint8_t> file = WavHeader(1, 22050, 8, 5);
  // The JUNK chunk's 4-byte body is the text "data". Only a reader that walks the chunks by their
  // sizes finds the real data chunk after it.
  const std::vector<uint8_t> junk = {'J', 'U', 'N', 'K', 4, 0, 0, 0, 'd', 'a', 't', 'a'};
  file.insert(file.begin() + 36, junk.begin(), junk.end());
  // Five sample bytes, a pad byte (RIFF chunks have even lengths), then a LIST chunk whose bytes
  // must not become samples.
  file.insert(file.end(), {1, 2, 3, 4, 5, 0, 'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'});
  // Byte 4 is the RIFF size, the file length less 8. The file is small enough for this to fit in
  // one byte.
  file[4] = static_cast<uint8_t>(file.size() - 8);
  const ScratchDir dir;
  WriteBytes(dir / "chunks.wav", file);
  SampleStore store;
  ASSERT_TRUE(LoadSamples(dir / "chunks.wav", store));
  EXPECT_EQ(store.WaveData, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
}

TEST(WavReader, TruncatedRecordingLoadsWhatItHas) {
  const ScratchDir dir;
  const struct {
    int bits;
    size_t bytes_held;
    size_t samples;
  } cases[] = {{8, 600, 600}, {16, 601, 300}};
  // The header promises 1000 data bytes, but fewer follow. 601 bytes of 16-bit data hold 300 whole
  // samples, the odd byte is dropped, and a 16-bit zero reads as 128.
  for (const auto& c : cases) {
    std::vector<uint8_t> file = WavHeader(1, 22050, c.bits, 1000);
    for (size_t i = 0; i < c.bytes_held; ++i)
      file.push_back(static_cast<uint8_t>(c.bits == 8 ? i : 0));
    WriteBytes(dir / "cut.wav", file);
    SampleStore store;
    const Status loaded = LoadSamples(dir / "cut.wav", store);
    ASSERT_TRUE(loaded) << loaded.error().message;
    EXPECT_EQ(store.WaveData.size(), c.samples) << c.bits;
    if (c.bits == 8) {
      EXPECT_EQ(store.WaveData[599], static_cast<uint8_t>(599));
    } else {
      EXPECT_EQ(store.WaveData[299], 128);
    }
  }
}

TEST(WavReader, RawFileIsEveryByteFromTheStart) {
  const ScratchDir dir;
  // Looks like a WAV header, but a RAW file has none: every byte is a sample.
  std::vector<uint8_t> bytes = WavHeader(2, 44100, 16, 4);
  bytes.insert(bytes.end(), {0, 255, 7, 128});
  // The RAW name decides: the header-like bytes are kept as samples, and the file is taken as
  // 22050 Hz, mono, 8 bits.
  WriteBytes(dir / "tape.WAV.Raw", bytes);
  SampleStore store = LoadedStore();
  ASSERT_TRUE(LoadSamples(dir / "tape.WAV.Raw", store));
  EXPECT_EQ(store.WaveData, bytes);
  EXPECT_EQ(StatusText(store.Info, true), "Info: (Raw file)22050Hz - mono - 8 bits.");
  EXPECT_EQ(store.Info.Channels, 1);
  // Only rate, channels and bits describe a RAW file; the rest is the previous file's.
  EXPECT_EQ(store.Info.DurationText, "01:02");
  EXPECT_EQ(store.Info.FileSizeText, "999");
}

TEST(WavReader, RawNames) {
  const struct {
    const char* name;
    bool raw;
  } cases[] = {{"x.raw", true}, {"X.RAW", true}, {"x.wav.raw", true}, {"x.raw.wav", false},
               {"raw", false},  {".raw", true},  {"x.rawx", false},   {"", false}};
  // Only the last extension counts, in any letter case. ".raw" alone counts, but "raw" without the
  // dot does not.
  for (const auto& c : cases) EXPECT_EQ(IsRawFileName(c.name), c.raw) << c.name;
}

TEST(WavReader, BadFilesFailCleanlyAndLeaveTheStore) {
  const ScratchDir dir;
  // Standard WAV header offsets: 16 holds the fmt chunk size, 20 the format tag, 22 the channel
  // count, 24 the sample rate and 34 the bits per sample.
  auto with = [](std::vector<uint8_t> bytes, size_t at, std::vector<uint8_t> patch) {
    std::copy(patch.begin(), patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
  };
  std::vector<uint8_t> valid = WavHeader(1, 22050, 8, 100);
  valid.resize(valid.size() + 100, 128);
  const std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 't', 'a', 'p', 'e', '\n'};
  // A single sample counts as corrupt; the random test expects every successful load to hold at
  // least two.
  std::vector<uint8_t> one_sample = WavHeader(1, 22050, 8, 1);
  one_sample.push_back(200);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    ErrorKind kind;
  } cases[] = {
      {"empty.wav", {}, ErrorKind::Corrupt},
      {"text.wav", text, ErrorKind::Corrupt},
      {"header-only.wav", WavHeader(1, 22050, 8, 0), ErrorKind::Corrupt},
      {"one-sample.wav", one_sample, ErrorKind::Corrupt},
      {"no-channels.wav", with(valid, 22, {0, 0}), ErrorKind::Corrupt},
      {"no-rate.wav", with(valid, 24, {0, 0, 0, 0}), ErrorKind::Corrupt},
      {"no-bits.wav", with(valid, 34, {0, 0}), ErrorKind::Corrupt},
      {"huge-fmt.wav", with(valid, 16, {0xF0, 0xFF, 0xFF, 0xFF}), ErrorKind::Corrupt},
      {"odd-format.wav", with(valid, 20, {0x34, 0x12}), ErrorKind::Corrupt},
      {"empty.raw", {}, ErrorKind::Corrupt},
  };
  for (const auto& c : cases) {
    WriteBytes(dir / c.name, c.bytes);
    SampleStore store = LoadedStore();
    const Status loaded = LoadSamples(dir / c.name, store);
    ASSERT_FALSE(loaded) << c.name;
    EXPECT_EQ(loaded.error().kind, c.kind) << c.name << ": " << loaded.error().message;
    // Each message names the file it is about.
    EXPECT_NE(loaded.error().message.find(c.name), std::string::npos) << loaded.error().message;
    ExpectUntouched(store);
  }

  // A missing file and a directory are reported as Failed rather than Corrupt, and ReadWavHeader
  // refuses them too.
  for (const std::string& path : {dir / "missing.wav", dir.path(), dir / "missing.raw"}) {
    SampleStore store = LoadedStore();
    const Status loaded = LoadSamples(path, store);
    ASSERT_FALSE(loaded) << path;
    EXPECT_EQ(loaded.error().kind, ErrorKind::Failed) << loaded.error().message;
    ExpectUntouched(store);
    EXPECT_FALSE(ReadWavHeader(path).ok());
  }
}

// open() of a FIFO waits for a writer: the load must refuse it at once instead of hanging.
TEST(WavReader, InputsThatAreNotRegularFilesAreRefusedAtOnce) {
  const ScratchDir dir;
  for (const std::string& fifo : {dir / "fifo.wav", dir / "fifo.raw"}) {
    // Opening a FIFO would wait for a writer, so the load must refuse it before opening.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    SampleStore store = LoadedStore();
    const Status loaded = LoadSamples(fifo, store);
    ASSERT_FALSE(loaded) << fifo;
    EXPECT_EQ(loaded.error().message, "Cannot read '" + fifo + "': not a regular file");
    ExpectUntouched(store);
  }
  // /dev/null is a character device, not a regular file, and is refused in the same way.
  EXPECT_FALSE(LoadSamples("/dev/null", *std::make_unique<SampleStore>()));
}

// Root reads any file, so the permission case only runs for an ordinary user.
TEST(WavReader, AnUnreadableFileSaysWhy) {
  if (::geteuid() == 0) GTEST_SKIP() << "root can read a file of mode 0";
  const ScratchDir dir;
  for (const std::string& path : {dir / "locked.wav", dir / "locked.raw"}) {
    WriteBytes(path, {1, 2, 3, 4});
    ::chmod(path.c_str(), 0);
    // Mode 0 leaves the owner without read permission.
    SampleStore store = LoadedStore();
    const Status loaded = LoadSamples(path, store);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().message, "Cannot read '" + path + "': Permission denied");
  }
}

TEST(WavReader, TooBigIsKnownFromTheHeader) {
  // Sparse files: the header promises more than 100,000,000 samples once held; the refusal
  // comes before a single sample is read.
  const ScratchDir dir;
  const struct {
    const char* name;
    int rate;
    int64_t data_bytes;
    ErrorKind kind;
  } cases[] = {{"long.wav", 22050, kMaxStoreSamples + 1, ErrorKind::TooBig},
               {"long44.wav", 44100, 2 * kMaxStoreSamples + 2, ErrorKind::TooBig},
               {"long.raw", 0, kMaxStoreSamples + 1, ErrorKind::TooBig}};
  for (const auto& c : cases) {
    const std::string path = dir / c.name;
    // A rate of 0 marks the RAW case, which has no header. kMaxStoreSamples + 1 bytes at 22050 Hz
    // is one sample over the limit; at 44100 Hz, 2 * kMaxStoreSamples + 2 bytes halve to the same
    // count.
    WriteBytes(path, c.rate == 0 ? std::vector<uint8_t>{}
                                 : WavHeader(1, c.rate, 8, static_cast<uint32_t>(c.data_bytes)));
    // resize_file extends the file without writing, so it stays sparse and fast to make.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) + c.data_bytes);
    SampleStore store = LoadedStore();
    const Status loaded = LoadSamples(path, store);
    ASSERT_FALSE(loaded) << c.name;
    EXPECT_EQ(loaded.error().kind, c.kind) << loaded.error().message;
    ExpectUntouched(store);
  }
}

TEST(WavReader, TooSlowIsRefusedFromTheHeader) {
  // A few kilobytes at 1 Hz would otherwise become a store of hundreds of megabytes.
  const ScratchDir dir;
  const struct {
    int rate;
    int channels;
    bool loads;
  } cases[] = {{1, 1, false},
               {2, 2, false},
               {kLowestSampleRate - 1, 1, false},
               {kLowestSampleRate, 1, true}};
  // The limit is exact: kLowestSampleRate - 1 is refused and kLowestSampleRate loads. A refusal
  // names the rate followed by " Hz".
  for (const auto& c : cases) {
    const std::string path = dir / ("r" + std::to_string(c.rate) + ".wav");
    std::vector<uint8_t> bytes = WavHeader(c.channels, c.rate, 8, 4500);
    for (int i = 0; i < 4500; ++i) bytes.push_back(i % 8 < 4 ? 200 : 50);
    WriteBytes(path, bytes);
    SampleStore store = LoadedStore();
    const Status loaded = LoadSamples(path, store);
    EXPECT_EQ(loaded.ok(), c.loads) << c.rate;
    if (c.loads) continue;
    EXPECT_NE(loaded.error().message.find(std::to_string(c.rate) + " Hz"), std::string::npos)
        << loaded.error().message;
    ExpectUntouched(store);
  }
}

TEST(WavReader, RandomCorruptionsNeverCrash) {
  const ScratchDir dir;
  const std::string valid_path = dir / "valid.wav";
  std::vector<float> wave = Square(44100, 0.5f);
  wave.resize(4000);
  // 4000 samples over 2 channels make 2000 frames.
  ASSERT_TRUE(WriteSound(valid_path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, wave));
  const std::vector<uint8_t> valid = ReadBytes(valid_path);
  std::mt19937 random(11);
  const std::string path = dir / "bad.wav";
  // Each round must end in either a load within the size bounds or a failure that leaves the store
  // untouched. ReadWavHeader is also called on every corrupted file, and only needs to return.
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> bytes = valid;
    // Each round changes between 1 and 8 bytes.
    const int flips = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < flips; ++i) {
      // Mostly the header, where a wrong value does the most harm.
      const size_t span = random() % 4 ? 64 : bytes.size();
      bytes[random() % span] = static_cast<uint8_t>(random());
    }
    // In a quarter of the rounds the file is also cut to a random shorter length.
    if (random() % 4 == 0) bytes.resize(random() % bytes.size());
    WriteBytes(path, bytes);
    SampleStore store = LoadedStore();
    const Status loaded = LoadSamples(path, store);
    if (loaded) {
      EXPECT_GE(store.WaveData.size(), 2u);
      EXPECT_LE(static_cast<int64_t>(store.WaveData.size()), kMaxStoreSamples);
    } else {
      ExpectUntouched(store);
    }
    (void)ReadWavHeader(path);
  }
}

}  // namespace
}  // namespace morvandell
