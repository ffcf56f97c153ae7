/*
 * Checks how trigger levels are chosen from measured pulse values. ChooseTriggerLevels must put
 * Slevel between the short and long pulse bands and IgnoreLevel between the noise and the short
 * band. It must refuse values without two bands. TriggerLevelCandidates must list the chosen pair
 * first, and for a hissy short tape it must also offer a pair that separates the bits. The last
 * test renders whole tapes under filtering, noise and speed changes and runs Convert twice. The
 * first run, at threshold 140, measures the pulses. The second decodes with the chosen levels, and
 * its checked blocks must equal the originals.
 */
#include "decoder/trigger_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "decoder/convert.h"
#include "tests/support/spectrum_signal.h"

namespace morvandell {
namespace {

using testing::HeaderBody;
using testing::SquareTape;
using testing::TapBody;

// `count` values spread evenly within +-spread around `centre`.
void AddBand(std::vector<int32_t>& values, int centre, double spread, int count) {
  // Value i is centre * (1 + spread * (2i/count - 1)), from centre * (1 - spread) up to just under
  // centre * (1 + spread). For centre 1000, spread 0.12 and count 500, that is 880 to 1119. A
  // count of 0 adds nothing.
  for (int i = 0; i < count; ++i)
    values.push_back(static_cast<int32_t>(centre * (1 + spread * (2.0 * i / count - 1))));
}

TEST(ChooseTriggerLevels, SeparatesShortFromLongBands) {
  const struct {
    const char* what;
    // Noise sits at a quarter of short_value, zeros at short_value, ones at twice it, and the
    // pilot at 2.54 times it.
    int noise, pilot, zeros, ones;  // pulse counts of each band
    int short_value;
  } cases[] = {
      {"bits only", 0, 0, 500, 500, 1000},
      {"pilot stronger than the long pulses", 0, 8000, 400, 40, 1000},
      {"no long pulses", 0, 3000, 400, 0, 1000},
      {"noise under the short pulses", 300, 3000, 2000, 1500, 600},
      {"tiny values", 0, 500, 500, 500, 40},
  };
  for (const auto& c : cases) {
    std::vector<int32_t> values;
    // short_value / 4 is integer division: 600 gives 150 and 40 gives 10.
    AddBand(values, c.short_value / 4, 0.3, c.noise);
    AddBand(values, c.short_value * 254 / 100, 0.05, c.pilot);
    AddBand(values, c.short_value, 0.12, c.zeros);
    AddBand(values, c.short_value * 2, 0.1, c.ones);
    const auto levels = ChooseTriggerLevels(values);
    ASSERT_TRUE(levels.ok()) << c.what;
    // The long band is the ones when present, else the pilot.
    const int long_value = c.ones ? c.short_value * 2 : c.short_value * 254 / 100;
    // The zero band tops out at short * 1.12, so Slevel must clear it by a margin. It must also
    // stay under 0.87 of the long band's centre.
    EXPECT_GT(levels.value().Slevel, c.short_value * 1.15) << c.what;
    EXPECT_LT(levels.value().Slevel, long_value * 0.87) << c.what;
    // The noise band tops at short * 0.325 and the zero band starts at short * 0.88. For short
    // 1000, IgnoreLevel must lie between 330 and 616.
    EXPECT_GT(levels.value().IgnoreLevel, c.short_value * 0.3 * 1.1) << c.what;
    EXPECT_LT(levels.value().IgnoreLevel, c.short_value * 0.88 * 0.7) << c.what;
  }
}

TEST(ChooseTriggerLevels, ShortTapeUnderHissIsStillACandidate) {
  // A minute of hiss just over the threshold (one- and two-sample pulses) ahead of a header
  // and a 2-byte block: the tape's zeros are 0.15 % of the pulses.
  std::vector<int32_t> values;
  // The 130 zeros are 130 of 86830 values, about 0.15 %.
  AddBand(values, 145, 0.03, 77000);
  AddBand(values, 290, 0.03, 3700);
  AddBand(values, 1100, 0.08, 130);
  AddBand(values, 2300, 0.06, 400);
  AddBand(values, 2980, 0.04, 5600);
  const std::vector<TriggerLevels> candidates = TriggerLevelCandidates(values);
  ASSERT_FALSE(candidates.empty());
  EXPECT_EQ(candidates.front().Slevel, ChooseTriggerLevels(values).value().Slevel);
  // The zero band ends near 1188 and the ones band starts near 2162. A usable pair puts Slevel
  // between 1210 and 2070 and IgnoreLevel above the second hiss band's centre.
  EXPECT_TRUE(std::any_of(candidates.begin(), candidates.end(), [](const TriggerLevels& c) {
    return c.Slevel > 1100 * 1.1 && c.Slevel < 2300 * 0.9 && c.IgnoreLevel > 290;
  }));
}

// Both an empty list and a single band leave no short/long split to find.
TEST(ChooseTriggerLevels, RefusesValuesWithoutTwoBands) {
  EXPECT_FALSE(ChooseTriggerLevels({}).ok());
  std::vector<int32_t> one_band;
  AddBand(one_band, 1500, 0.1, 1000);
  EXPECT_FALSE(ChooseTriggerLevels(one_band).ok());
}

// Conditions of a rendered recording; the defaults give a clean tape.
struct Recording {
  int amplitude = 100;
  bool start_high = true;
  double speed = 1.0;
  double noise = 0;     // standard deviation in sample units
  double lowpass = 1;   // one-pole low-pass coefficient (1: none)
  double highpass = 0;  // one-pole high-pass coefficient, as a recorder's AC coupling (0: none)
};

// Renders the blocks as a square-wave tape after 2000 samples of silence. The samples then pass
// through an optional low-pass, an optional high-pass and Gaussian noise, and are rounded and
// clamped to 0..255.
std::vector<uint8_t> Render(const Recording& r, const std::vector<std::vector<uint8_t>>& blocks) {
  SquareTape tape(r.amplitude, r.start_high, r.speed);
  tape.Silence(2000);
  for (const auto& block : blocks) tape.Block(block, 15000);
  // `s` refers to the tape's own buffer; it is filtered in place and copied out by the return.
  std::vector<uint8_t>& s = tape.samples();
  // A fixed seed makes every run draw the same noise.
  std::mt19937 random(7);
  // std::normal_distribution needs a positive deviation. 1 stands in when no noise is asked, and
  // then nothing is drawn.
  std::normal_distribution<double> noise(0, r.noise > 0 ? r.noise : 1);
  // The low-pass output and its previous value start at silence, 128, so a filter adds no step at
  // the first sample.
  double y = 128;
  double previous = 128;
  double coupled = 0;
  for (uint8_t& sample : s) {
    y += r.lowpass * (sample - y);
    // One-pole high-pass on the low-passed signal. A coefficient of 0.99 keeps changes and lets a
    // steady offset decay toward 0 around 128.
    coupled = r.highpass * (coupled + y - previous);
    previous = y;
    const double v = (r.highpass > 0 ? 128 + coupled : y) + (r.noise > 0 ? noise(random) : 0);
    sample = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
  }
  return s;
}

TEST(ChooseTriggerLevels, DecodesRenderedTapesUnderManyConditions) {
  std::vector<uint8_t> screen(6912);
  // Screen bytes are i * 37 / 5 truncated to 8 bits, a varied pattern of 6912 bytes.
  for (size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint8_t>(i * 37 / 5);
  const std::vector<std::vector<uint8_t>> blocks = {
      HeaderBody("picture   ", 6912), TapBody(0xFF, screen), TapBody(0xFF, {0x00, 0x00})};
  const struct {
    const char* what;
    Recording r;
  } cases[] = {
      {"clean", {}},
      {"quiet", {.amplitude = 25}},
      {"loud, inverted", {.amplitude = 127, .start_high = false}},
      {"fast recorder", {.speed = 1.12}},
      {"slow recorder", {.speed = 0.9}},
      {"noisy", {.noise = 6}},
      {"band-limited", {.lowpass = 0.45}},
      {"band-limited, noisy, quiet", {.amplitude = 45, .noise = 3, .lowpass = 0.5}},
      {"band-limited, AC-coupled, noisy, fast, inverted",
       {.amplitude = 60,
        .start_high = false,
        .speed = 1.1,
        .noise = 5,
        .lowpass = 0.4,
        .highpass = 0.99}},
  };
  for (const auto& c : cases) {
    SampleStore store;
    store.WaveData = Render(c.r, blocks);
    BlockList list;
    const BlockFolder folder = BlockFolder::Create().value();
    DecoderSettings settings;
    DecoderState state;
    const ConvertOutput measured =
        Convert(store, list, folder, settings, state, {.Threshold = 140});
    const auto levels = ChooseTriggerLevels(measured.PulseList);
    ASSERT_TRUE(levels.ok()) << c.what << ": " << levels.error().message;
    // IgnoreLevel goes into the settings before the second run, while Slevel is passed as the
    // decode's trigger level.
    settings.IgnoreLevel = levels.value().IgnoreLevel;
    (void)Convert(store, list, folder, settings, state,
                  {.Mode = ConvertMode::Decode, .TriggerLevel = levels.value().Slevel});
    // Noise may split a silence into several: compare the recognised blocks in order.
    std::vector<std::vector<uint8_t>> decoded;
    // Entries without a check verdict are not blocks of the tape and are left out.
    for (const BlockEntry& entry : list)
      if (entry.Check != BlockCheck::None) decoded.push_back(folder.Read(entry.Key).value());
    EXPECT_EQ(decoded, blocks) << c.what << ": Slevel " << levels.value().Slevel << ", ignore "
                               << levels.value().IgnoreLevel;
  }
}

}  // namespace
}  // namespace morvandell
