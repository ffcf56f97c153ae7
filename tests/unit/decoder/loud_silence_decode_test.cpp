#include "decoder/loud_silence_decode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "decoder/check_count.h"
#include "tests/support/spectrum_signal.h"

namespace morvandell {
namespace {

using Bytes = std::vector<uint8_t>;

const std::vector<Bytes> kLoudProgram = {
    testing::TapBody(0xFF, {1, 2, 3, 4, 5, 6, 7, 8}),
    testing::TapBody(0xFF, {200, 100, 50, 25, 12, 6, 3, 1, 0, 99}),
};
const std::vector<Bytes> kQuietProgram = {
    testing::TapBody(0xFF, {9, 8, 7, 6, 5, 4, 3, 2, 1}),
    testing::TapBody(0xFF, {17, 34, 51, 68, 85, 102}),
};

constexpr int kLoudAmplitude = 100;
constexpr int kQuietAmplitude = 56;  // 5 dB under the loud program
// A threshold the loud program set that the quiet one, with its hiss, never reaches.
constexpr int32_t kLoudProgramThreshold = 200;
constexpr size_t kSecond = kStoreRate;
constexpr size_t kGapBetweenPrograms = kStoreRate * 3 / 10;

void Append(Bytes& samples, const Bytes& more) {
  samples.insert(samples.end(), more.begin(), more.end());
}

Bytes Program(const std::vector<Bytes>& bodies, int amplitude, bool start_high, double speed,
              size_t last_pause) {
  testing::SquareTape tape(amplitude, start_high, speed);
  for (size_t k = 0; k < bodies.size(); ++k)
    tape.Block(bodies[k], k + 1 < bodies.size() ? kSecond : last_pause);
  return tape.samples();
}

struct Decoding {
  SampleStore store;
  DecoderSettings settings;
  ConvertInputs inputs{.Mode = ConvertMode::Decode,
                       .Threshold = kLoudProgramThreshold,
                       .OwnBlockTrigger = true,
                       .OwnBlockIgnore = true};
  BlockList list;
  BlockFolder folder = BlockFolder::Create().value();
  std::vector<std::string> keys_before;  // the list's keys before the loud silences were read
  LoudSilenceOutcome outcome;
};

std::vector<std::string> Keys(const BlockList& list) {
  std::vector<std::string> keys;
  for (const BlockEntry& entry : list) keys.push_back(entry.Key);
  return keys;
}

// The recording decoded as the run decodes it, then its loud silences.
void Decode(Bytes samples, Decoding& d) {
  samples.push_back(kSilenceLevel);
  d.store.WaveData = std::move(samples);
  d.store.WorkingRate = kStoreRate;
  DecoderState state;
  (void)Convert(d.store, d.list, d.folder, d.settings, state, d.inputs);
  d.keys_before = Keys(d.list);
  d.outcome = DecodeLoudSilences(d.store, d.settings, d.inputs, d.list, d.folder);
}

std::vector<Bytes> GoodBlocks(const Decoding& d) {
  std::vector<Bytes> blocks;
  for (const BlockEntry& entry : d.list)
    if (entry.Check == BlockCheck::Ok) blocks.push_back(d.folder.Read(entry.Key).value());
  return blocks;
}

void ExpectUniqueKeys(const BlockList& list) {
  std::set<std::string> keys;
  for (const BlockEntry& entry : list) EXPECT_TRUE(keys.insert(entry.Key).second) << entry.Key;
}

TEST(DecodeLoudSilences, ReadsTheQuieterProgramDubbedAfterALouderOne) {
  // The second program 1 % slow and with its polarity turned, as a second recorder dubbed it.
  Bytes samples(5000, kSilenceLevel);
  Append(samples, Program(kLoudProgram, kLoudAmplitude, true, 1.0, kGapBetweenPrograms));
  const auto quiet_start = static_cast<int64_t>(samples.size());
  Append(samples, Program(kQuietProgram, kQuietAmplitude, false, 0.99, kSecond));
  testing::AddHiss(samples, 3);
  Decoding d;
  Decode(samples, d);

  EXPECT_TRUE(d.outcome.block_files.ok());
  EXPECT_EQ(d.outcome.silences_replaced, 1);
  EXPECT_EQ(d.outcome.unread, 0);
  EXPECT_TRUE(d.outcome.warnings.empty());
  std::vector<Bytes> all = kLoudProgram;
  all.insert(all.end(), kQuietProgram.begin(), kQuietProgram.end());
  EXPECT_EQ(GoodBlocks(d), all);
  EXPECT_EQ(CountChecks(d.list).bad, 0);
  ExpectUniqueKeys(d.list);
  // The quiet blocks carry the recording's sample numbers, in order after the loud ones.
  const BlockEntry* first_quiet = d.list.FindKey("DTA2");
  const BlockEntry* last_quiet = d.list.FindKey("DTA3");
  ASSERT_NE(first_quiet, nullptr);
  ASSERT_NE(last_quiet, nullptr);
  EXPECT_GE(first_quiet->FirstSample, quiet_start);
  EXPECT_LT(first_quiet->FirstSample, quiet_start + 50);
  EXPECT_GT(last_quiet->FirstSample, first_quiet->LastSample);
  EXPECT_LT(last_quiet->LastSample, static_cast<int64_t>(d.store.WaveData.size()) - 1);
  EXPECT_TRUE(d.list.At(d.list.size())->IsSilence());
}

// `seconds` of a 1 kHz tone of amplitude 40.
Bytes Tone(double seconds) {
  Bytes tone(static_cast<size_t>(seconds * kStoreRate));
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = static_cast<uint8_t>(std::lround(
        128 + 40 * std::sin(2 * std::numbers::pi * 1000 * static_cast<double>(i) / kStoreRate)));
  return tone;
}

// `seconds` of noise of standard deviation 15.
Bytes NoiseBurst(double seconds) {
  Bytes burst(static_cast<size_t>(seconds * kStoreRate), kSilenceLevel);
  testing::AddHiss(burst, 15, 11);
  return burst;
}

// The loud program with `between` in a 3 s silence after its first block, hiss of 3 over all.
Bytes LoudProgramAround(const Bytes& between) {
  Bytes samples(5000, kSilenceLevel);
  testing::SquareTape first(kLoudAmplitude);
  first.Block(kLoudProgram[0], kSecond);
  Append(samples, first.samples());
  Append(samples, between);
  Append(samples, Bytes(kSecond, kSilenceLevel));
  testing::SquareTape second(kLoudAmplitude);
  second.Block(kLoudProgram[1], kSecond);
  Append(samples, second.samples());
  return samples;
}

TEST(DecodeLoudSilences, SoundWithNoBlockInItIsARecordingEntryNamedInAWarning) {
  const struct {
    const char* name;
    Bytes sound;
  } cases[] = {{"tone", Tone(1.0)}, {"noise burst", NoiseBurst(1.0)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Decoding d;
    Bytes samples = LoudProgramAround(c.sound);
    testing::AddHiss(samples, 3);
    Decode(samples, d);
    EXPECT_TRUE(d.outcome.block_files.ok());
    EXPECT_EQ(GoodBlocks(d), kLoudProgram);
    EXPECT_EQ(d.outcome.unread, 1);
    ExpectUniqueKeys(d.list);
    const BlockEntry* recording = nullptr;
    for (const BlockEntry& entry : d.list)
      if (entry.Recording) recording = &entry;
    ASSERT_NE(recording, nullptr);
    ASSERT_EQ(d.outcome.warnings.size(), 1u);
    EXPECT_EQ(d.outcome.warnings[0].find(recording->Key + " "), 0u) << d.outcome.warnings[0];
    EXPECT_FALSE(recording->ByteCount);
    // The entry lies between the two blocks, where the sound was.
    EXPECT_GT(recording->FirstSample, d.list.FindKey("DTA0")->LastSample);
    EXPECT_LT(recording->LastSample, d.list.FindKey("DTA2")->FirstSample);
  }
}

// 50 Hz hum of amplitude `amplitude` over all the samples.
void AddHum(Bytes& samples, double amplitude) {
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<uint8_t>(std::lround(
        samples[i] +
        amplitude * std::sin(2 * std::numbers::pi * 50 * static_cast<double>(i) / kStoreRate)));
}

TEST(DecodeLoudSilences, HissAndHumBetweenBlocksStaySilence) {
  const struct {
    const char* name;
    Bytes between;  // in the silence after the first block, over the recording's hiss
    double hum;
  } cases[] = {
      {"hiss alone", Bytes(2 * kSecond, kSilenceLevel), 0},
      {"hiss 6 dB louder", NoiseBurst(2.0), 0},
      {"hum throughout", Bytes(2 * kSecond, kSilenceLevel), 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes samples = LoudProgramAround(c.between);
    testing::AddHiss(samples, c.hum > 0 ? 3 : 8);
    AddHum(samples, c.hum);
    Decoding d;
    Decode(samples, d);
    EXPECT_EQ(d.outcome.silences_replaced, 0);
    EXPECT_EQ(d.outcome.unread, 0);
    EXPECT_TRUE(d.outcome.warnings.empty());
    EXPECT_EQ(Keys(d.list), d.keys_before);
    EXPECT_EQ(Keys(d.list).size(), 5u);  // silence, block, silence, block, silence
  }
}

}  // namespace
}  // namespace morvandell
