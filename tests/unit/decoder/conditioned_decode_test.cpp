#include "decoder/conditioned_decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "decoder/check_count.h"
#include "decoder/level_chooser.h"
#include "tests/support/spectrum_signal.h"

namespace morvandell {
namespace {

using Bytes = std::vector<uint8_t>;

const std::vector<Bytes> kBodies = {
    testing::TapBody(0xFF, {1, 2, 3, 4, 5, 6, 7, 8}),
    testing::TapBody(0xFF, {200, 100, 50, 25, 12, 6, 3, 1, 0, 99}),
    testing::TapBody(0xFF, {9, 8, 7, 6, 5, 4, 3, 2, 1}),
};

// The tape's samples [from, to) lifted by 50 Hz hum of amplitude 50 and a shift of 30: silence
// no longer reads as silence and the low half-waves vanish.
void AddHum(Bytes& samples, size_t from, size_t to) {
  for (size_t i = from; i < std::min(to, samples.size()); ++i) {
    const double hum =
        30 + 50 * std::sin(2 * std::numbers::pi * 50 * static_cast<double>(i) / kStoreRate);
    samples[i] = static_cast<uint8_t>(std::clamp(std::lround(samples[i] + hum), 0L, 255L));
  }
}

struct Tape {
  SampleStore store;
  std::vector<size_t> block_starts;
};

// Three data blocks at half level, each followed by a second of silence.
Tape ThreeBlocks() {
  testing::SquareTape square(50);
  Tape tape;
  square.Silence(5000);
  for (const Bytes& body : kBodies) {
    tape.block_starts.push_back(square.samples().size());
    square.Block(body);
  }
  tape.block_starts.push_back(square.samples().size());
  tape.store.WaveData = square.samples();
  return tape;
}

struct Decoding {
  DecoderSettings settings;
  ConvertInputs inputs{.Mode = ConvertMode::Decode, .Threshold = 140, .RepairBadBlocks = true};
  BlockList list;
  BlockFolder folder = BlockFolder::Create().value();
};

// A plain decoding of the store with levels chosen on it, as the command line makes it.
void DecodePlain(const SampleStore& store, Decoding& d) {
  const Result<TriggerLevels> levels =
      ChooseLevels(MeasureRun(store, d.settings, d.inputs), d.settings, d.inputs, {});
  if (levels) {
    d.inputs.TriggerLevel = levels.value().Slevel;
    d.settings.IgnoreLevel = levels.value().IgnoreLevel;
  }
  DecoderState state;
  (void)Convert(store, d.list, d.folder, d.settings, state, d.inputs);
}

// The bytes of the blocks whose checksum holds, in list order.
std::vector<Bytes> GoodBlocks(const Decoding& d) {
  std::vector<Bytes> blocks;
  for (const BlockEntry& entry : d.list)
    if (entry.Check == BlockCheck::Ok) blocks.push_back(d.folder.Read(entry.Key).value());
  return blocks;
}

TEST(ConditionBadStretches, ReplacesOnlyTheStretchThatFailed) {
  Tape tape = ThreeBlocks();
  // Over the middle block's waves only: the silences around it still part the blocks.
  AddHum(tape.store.WaveData, tape.block_starts[1], tape.block_starts[2] - 20000);
  Decoding d;
  DecodePlain(tape.store, d);
  ASSERT_EQ(CountChecks(d.list).ok, 2);
  ASSERT_GE(CountChecks(d.list).bad, 1);

  const ConditioningOutcome outcome = ConditionBadStretches(tape.store, d.settings, d.inputs,
                                                            ConditionMode::Auto, d.list, d.folder);
  EXPECT_TRUE(outcome.block_files.ok());
  EXPECT_EQ(outcome.stretches_tried, 1);
  EXPECT_EQ(outcome.stretches_replaced, 1);
  EXPECT_EQ(GoodBlocks(d), kBodies);
  EXPECT_EQ(CountChecks(d.list).bad, 0);
  // Keys follow the list again, and only the middle block names the copy. (Where the hum stops,
  // its step leaves a short undecoded burst.)
  std::vector<std::string> sources;
  size_t position = 0;
  int64_t block = 0;
  for (const BlockEntry& entry : d.list) {
    ++position;
    if (entry.IsData()) {
      EXPECT_EQ(entry.Key, "DTA" + std::to_string(block++));
    }
    if (entry.Check != BlockCheck::None) sources.push_back(entry.RepairedWith.substr(0, 16));
    if (entry.IsSilence()) {
      EXPECT_EQ(entry.Key, "SIL" + std::to_string(position));
    }
  }
  EXPECT_EQ(sources, (std::vector<std::string>{"", "conditioned copy", ""}));
  const BlockEntry* middle = d.list.FindKey("DTA1");
  ASSERT_NE(middle, nullptr);
  EXPECT_GE(middle->FirstSample, static_cast<int64_t>(tape.block_starts[1]) - 300);
  EXPECT_LT(middle->LastSample, static_cast<int64_t>(tape.block_starts[2]));
}

TEST(ConditionBadStretches, DecodesARecordingWhereNothingDecodedPlain) {
  Tape tape = ThreeBlocks();
  AddHum(tape.store.WaveData, 0, tape.store.WaveData.size());
  Decoding d;
  DecodePlain(tape.store, d);
  ASSERT_EQ(CountChecks(d.list).ok, 0);
  (void)ConditionBadStretches(tape.store, d.settings, d.inputs, ConditionMode::Auto, d.list,
                              d.folder);
  EXPECT_EQ(GoodBlocks(d), kBodies);
}

// The three blocks under hiss of standard deviation `hiss`: decoded plainly, where no checksum
// holds, then conditioned.
void DecodeUnderHiss(double hiss, Decoding& d) {
  Tape tape = ThreeBlocks();
  // At 16 the waves at 50 are read from no copy with the usual 5 kHz cut.
  testing::AddHiss(tape.store.WaveData, hiss);
  DecodePlain(tape.store, d);
  ASSERT_EQ(CountChecks(d.list).ok, 0);
  (void)ConditionBadStretches(tape.store, d.settings, d.inputs, ConditionMode::Auto, d.list,
                              d.folder);
}

// The narrower copy is a block's third reading: its blocks need more than their checksum. These
// headerless blocks have no header to confirm them and no first reading to agree with, so they
// are kept with their bytes, BAD, the doubt saying why.
TEST(ConditionBadStretches, HeavyHissIsReadThroughTheNarrowerCopy) {
  const struct {
    double hiss;
    const char* copy;  // the copy every block names
    bool confirmed;
  } cases[] = {{12, "conditioned copy, ", true}, {18, "conditioned copy (3 kHz), ", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hiss);
    Decoding d;
    DecodeUnderHiss(c.hiss, d);
    std::vector<Bytes> read;
    for (const BlockEntry& entry : d.list) {
      if (entry.Check == BlockCheck::None) continue;
      read.push_back(d.folder.Read(entry.Key).value());
      EXPECT_EQ(entry.RepairedWith.find(c.copy), 0u);
      EXPECT_EQ(entry.Check, c.confirmed ? BlockCheck::Ok : BlockCheck::Bad);
      EXPECT_EQ(entry.Doubt,
                c.confirmed ? "" : "read right only at a later try, which nothing confirms");
    }
    EXPECT_EQ(read, kBodies);
  }
  // Deeper in hiss some blocks are lost, and none comes out with wrong bytes.
  Decoding d;
  DecodeUnderHiss(22, d);
  for (const Bytes& block : GoodBlocks(d))
    EXPECT_NE(std::find(kBodies.begin(), kBodies.end(), block), kBodies.end());
}

TEST(ConditionBadStretches, LeavesTheListAloneWhenOffOrClean) {
  Tape hummed = ThreeBlocks();
  AddHum(hummed.store.WaveData, hummed.block_starts[1], hummed.block_starts[2]);
  Decoding off;
  DecodePlain(hummed.store, off);
  const CheckCount before = CountChecks(off.list);
  const ConditioningOutcome not_tried = ConditionBadStretches(
      hummed.store, off.settings, off.inputs, ConditionMode::Off, off.list, off.folder);
  EXPECT_EQ(not_tried.stretches_tried, 0);
  EXPECT_EQ(CountChecks(off.list).bad, before.bad);

  const Tape clean = ThreeBlocks();
  Decoding plain;
  DecodePlain(clean.store, plain);
  ASSERT_EQ(CountChecks(plain.list).ok, 3);
  EXPECT_EQ(ConditionBadStretches(clean.store, plain.settings, plain.inputs, ConditionMode::Auto,
                                  plain.list, plain.folder)
                .stretches_tried,
            0);
  // Forced, the whole recording is decoded from the copy, and its blocks still come out.
  EXPECT_EQ(ConditionBadStretches(clean.store, plain.settings, plain.inputs, ConditionMode::On,
                                  plain.list, plain.folder)
                .stretches_replaced,
            1);
  EXPECT_EQ(GoodBlocks(plain), kBodies);
}

}  // namespace
}  // namespace morvandell
