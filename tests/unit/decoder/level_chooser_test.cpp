#include "decoder/level_chooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/spectrum_signal.h"

namespace morvandell {
namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kHeader = testing::HeaderBody("twoblocks ", 5);
const Bytes kData = testing::TapBody(0xFF, {10, 20, 30, 40, 50});

Bytes TwoBlocks() {
  testing::SquareTape tape;
  tape.Silence(5000);
  tape.Block(kHeader);
  tape.Block(kData);
  return tape.samples();
}

// A minute of hiss ahead of the tape: its one- and two-sample pulses outnumber the tape's bits
// and form the likeliest pair of bands.
Bytes HissAhead() {
  Bytes samples = testing::Hiss(60 * kStoreRate);
  const Bytes tape = TwoBlocks();
  samples.insert(samples.end(), tape.begin(), tape.end());
  return samples;
}

// Short pulses weakened under the likeliest pair's ignore level, yet they are bits.
Bytes WeakenedShortPulses() {
  Bytes samples = TwoBlocks();
  testing::WeakenShortPulsesAfterLongOnes(samples);
  return samples;
}

struct Recording {
  SampleStore store;
  DecoderSettings settings;
  ConvertInputs decoding{.Mode = ConvertMode::Decode, .Threshold = 140};
  BlockFolder folder = BlockFolder::Create().value();

  explicit Recording(Bytes samples) { store.WaveData = std::move(samples); }

  // The blocks whose checksum is right when decoded with `levels`, their bytes in order.
  std::vector<Bytes> GoodBlocks(const TriggerLevels& levels) {
    BlockList list;
    DecoderState state;
    DecoderSettings with_ignore = settings;
    with_ignore.IgnoreLevel = levels.IgnoreLevel;
    ConvertInputs inputs = decoding;
    inputs.TriggerLevel = levels.Slevel;
    (void)Convert(store, list, folder, with_ignore, state, inputs);
    std::vector<Bytes> blocks;
    for (const BlockEntry& entry : list)
      if (entry.Check == BlockCheck::Ok) blocks.push_back(folder.Read(entry.Key).value());
    return blocks;
  }
};

TEST(ChooseLevels, DecodingFindsLevelsTheLikeliestPairMisses) {
  const struct {
    const char* what;
    Bytes samples;
  } cases[] = {{"hiss ahead", HissAhead()}, {"weakened short pulses", WeakenedShortPulses()}};
  const std::vector<Bytes> both = {kHeader, kData};
  for (const auto& c : cases) {
    Recording r(c.samples);
    const MeasuredRun run = MeasureRun(r.store, r.settings, r.decoding);
    const auto likeliest = ChooseTriggerLevels(run.Pulses.PulseList);
    ASSERT_TRUE(likeliest.ok()) << c.what;
    EXPECT_NE(r.GoodBlocks(likeliest.value()), both) << c.what << ": the fixture shows no fault";

    const auto chosen = ChooseLevels(run, r.settings, r.decoding, {});
    ASSERT_TRUE(chosen.ok()) << c.what << ": " << chosen.error().message;
    EXPECT_EQ(r.GoodBlocks(chosen.value()), both) << c.what << ": trigger " << chosen.value().Slevel
                                                  << ", ignore " << chosen.value().IgnoreLevel;
  }
}

TEST(ChooseLevels, LevelsTheCallerFixedAreKept) {
  Recording r(WeakenedShortPulses());
  const MeasuredRun run = MeasureRun(r.store, r.settings, r.decoding);
  const TriggerLevels likeliest = ChooseTriggerLevels(run.Pulses.PulseList).value();

  // A fixed trigger: no decoding, the ignore level of the likeliest pair.
  const auto ignore_only =
      ChooseLevels(run, r.settings, r.decoding, {.Trigger = false, .Ignore = true});
  ASSERT_TRUE(ignore_only.ok());
  EXPECT_EQ(ignore_only.value().IgnoreLevel, likeliest.IgnoreLevel);

  // A fixed ignore level is not halved: no pair decodes both blocks, so the likeliest stays.
  r.settings.IgnoreLevel = likeliest.IgnoreLevel;
  const auto trigger_only =
      ChooseLevels(run, r.settings, r.decoding, {.Trigger = true, .Ignore = false});
  ASSERT_TRUE(trigger_only.ok());
  EXPECT_EQ(trigger_only.value().Slevel, likeliest.Slevel);

  const auto none = ChooseLevels(MeasuredRun{}, r.settings, r.decoding, {});
  ASSERT_FALSE(none.ok());
  EXPECT_NE(none.error().message.find("two bands"), std::string::npos);
}

}  // namespace
}  // namespace morvandell
