#include "decoder/convert.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "blocks/block_texts.h"
#include "decoder/tape_family.h"
#include "tests/support/spectrum_signal.h"

namespace morvandell {
namespace {

using testing::HeaderBody;
using testing::SquareTape;
using testing::TapBody;

// Builds a recording from pulses (runs of sample values) and silent gaps. Convert leaves out
// the last sample of a whole recording, so one spare silent sample ends every recording.
class Signal {
 public:
  Signal& Pulse(std::initializer_list<uint8_t> values) {
    samples_.insert(samples_.end(), values);
    return *this;
  }
  // A pulse of `length` samples of `value`.
  Signal& Run(size_t length, uint8_t value = 200) {
    samples_.resize(samples_.size() + length, value);
    return *this;
  }
  Signal& Gap(size_t length) {
    samples_.resize(samples_.size() + length, 128);
    return *this;
  }
  // `count` pulses of `length` samples, each followed by a short gap.
  Signal& Pulses(size_t count, size_t length, uint8_t value = 200) {
    for (size_t i = 0; i < count; ++i) Run(length, value).Gap(4);
    return *this;
  }
  std::vector<uint8_t> Samples() const {
    std::vector<uint8_t> s = samples_;
    s.push_back(128);
    return s;
  }

 private:
  std::vector<uint8_t> samples_;
};

struct Decoder {
  SampleStore store;
  BlockList list;
  BlockFolder folder = BlockFolder::Create().value();
  DecoderSettings settings;
  DecoderState state;

  explicit Decoder(std::vector<uint8_t> samples) { store.WaveData = std::move(samples); }

  ConvertOutput Run(const ConvertInputs& inputs) {
    return Convert(store, list, folder, settings, state, inputs);
  }
  ConvertOutput Measure(int32_t threshold = 140) { return Run({.Threshold = threshold}); }
  ConvertOutput Decode(int32_t trigger, FamilyCode family = FamilyCode::Spectrum) {
    return Run({.Mode = ConvertMode::Decode, .TriggerLevel = trigger, .Family = family});
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const BlockEntry& entry : list) keys.push_back(entry.Key);
    return keys;
  }
  std::vector<uint8_t> File(const char* key) const {
    auto bytes = folder.Read(key);
    return bytes ? bytes.value() : std::vector<uint8_t>{};
  }
};

using Keys = std::vector<std::string>;

TEST(Convert, SilencesOfMoreThan200SamplesMakeEntries) {
  const struct {
    size_t lead, gap;
    Keys keys;
  } cases[] = {
      {200, 200, {"DTA0"}},  // no silence at all: the placeholder
      {201, 200, {"SIL1", "DTA0"}},
      {0, 201, {"DTA0", "SIL2", "DTA1"}},
      {201, 201, {"SIL1", "DTA0", "SIL3", "DTA1"}},
  };
  for (const auto& c : cases) {
    // Every pulse is followed by 4 silent samples: the gap between the groups is c.gap.
    Decoder d(Signal().Gap(c.lead).Pulses(3, 5).Gap(c.gap - 4).Pulses(3, 5).Samples());
    d.Measure();
    EXPECT_EQ(d.Keys(), c.keys) << c.lead << " " << c.gap;
  }
}

TEST(Convert, PlaceholderCoversEveryPulseWhenThereIsNoSilence) {
  Decoder d(Signal().Pulses(16, 3).Pulses(8, 8).Samples());
  const ConvertOutput out = d.Decode(1000);
  ASSERT_EQ(d.list.size(), 1u);
  const BlockEntry& entry = *d.list.At(1);
  EXPECT_EQ(TypeText(entry), "Datas bloc not found!");
  EXPECT_EQ(entry.Key, "DTA0");
  EXPECT_EQ(TagText(entry), "0");  // Spectrum family, tagged as soon as its decoding starts
  // No pilot, sync or flag byte: no block, so the stretch is kept as its pulses.
  EXPECT_TRUE(entry.Recording);
  EXPECT_EQ(NameText(entry), "---");
  std::vector<uint8_t> pulses;
  for (int i = 0; i < 24; ++i) pulses.insert(pulses.end(), {i < 16 ? uint8_t{3} : uint8_t{8}, 4});
  pulses.pop_back();  // the block ends with its last pulse
  EXPECT_EQ(d.File("DTA0"), pulses);
  EXPECT_EQ(out.PulseList.size(), 24u);
}

TEST(Convert, SilenceTextsAndPauses) {
  const struct {
    size_t samples;
    const char *codes, *tag;
  } cases[] = {{22050, "1. s.", "1002"}, {6615, ".3 s.", "300"}, {201, ". s.", "9"}};
  for (const auto& c : cases) {
    Decoder d(Signal().Gap(c.samples).Pulses(2, 5).Samples());
    d.Measure();
    ASSERT_GE(d.list.size(), 1u);
    EXPECT_EQ(TypeText(*d.list.At(1)), "Silence:");
    EXPECT_EQ(CodesText(*d.list.At(1)), c.codes);
    EXPECT_EQ(TagText(*d.list.At(1)), c.tag);
  }
}

TEST(Convert, PulseValuesAreSummedAndLargeOnesDropped) {
  // 9999 = 38 x 255 + 154 + 155; 10000 = 38 x 255 + 155 + 155.
  Signal s;
  s.Pulse({140, 150, 140}).Gap(3).Run(38, 255).Pulse({154, 155}).Gap(3);
  s.Run(38, 255).Pulse({155, 155}).Gap(3).Pulse({139, 200, 129}).Gap(3);
  Decoder d(s.Samples());
  const ConvertOutput out = d.Run({.Threshold = 130});
  EXPECT_EQ(out.PulseList, (std::vector<int32_t>{430, 9999, 339}));
  EXPECT_EQ(d.state.PulseMax, 9999);
  EXPECT_TRUE(out.ChartRedrawn);
}

// Samples above a threshold of 130 whose sum is `value` (at least 130).
std::vector<uint8_t> PulseOfValue(int value) {
  const int count = (value + 254) / 255;
  std::vector<uint8_t> samples(count, static_cast<uint8_t>(value / count));
  for (int i = 0; i < value % count; ++i) ++samples[i];
  return samples;
}

// Eight pulses of each value in turn, each followed by a 3-sample gap.
std::vector<uint8_t> EightOfEach(std::initializer_list<int> values) {
  std::vector<uint8_t> wave;
  for (int value : values)
    for (int i = 0; i < 8; ++i) {
      const std::vector<uint8_t> pulse = PulseOfValue(value);
      wave.insert(wave.end(), pulse.begin(), pulse.end());
      wave.insert(wave.end(), {128, 128, 128});
    }
  wave.push_back(128);
  return wave;
}

TEST(Convert, SurfacesBitRuleWithIgnoreLevel) {
  // Eight pulses of the tested value, then eight 0 bits and eight 1 bits as markers.
  const struct {
    int32_t ignore, slevel, value;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {800, 1300, 800, {0x00, 0xFF}},  // at the ignore level: no bit
      {800, 1300, 801, {0x00, 0x00, 0xFF}},
      {800, 1300, 1299, {0x00, 0x00, 0xFF}},
      {800, 1300, 1300, {0xFF, 0x00, 0xFF}},
      {0, 0, 1000, {0xFF, 0xFF, 0xFF}},  // Slevel 0 (the box still "-?-"): every pulse a 1
  };
  for (const auto& c : cases) {
    Decoder d(EightOfEach({c.value, 1000, 2000}));
    d.settings.IgnoreLevel = c.ignore;
    d.Run({.Mode = ConvertMode::Decode,
           .TriggerLevel = c.slevel,
           .Threshold = 130,
           .Family = FamilyCode::Raw});
    EXPECT_EQ(d.File("DTA0"), c.bytes) << c.value;
  }
}

TEST(Convert, LevelTriggerAndRmsBitRules) {
  {
    Signal s;  // runs of 3 then 4 samples: 0 then 1 bits
    s.Pulses(8, 3).Pulses(8, 4).Pulses(4, 3).Pulses(4, 4);
    Decoder d(s.Samples());
    ASSERT_TRUE(Methode(d.settings, kLevelTrigger));
    const ConvertOutput out = d.Decode(0, FamilyCode::Raw);
    EXPECT_EQ(d.File("DTA0"), (std::vector<uint8_t>{0x00, 0xFF, 0x0F}));
    EXPECT_FALSE(out.ChartRedrawn);
    EXPECT_EQ(d.state.PulseMax, 0);
  }
  {
    // A pulse that runs to the end of the range closes its block with a 201-sample silence.
    Signal s;
    s.Pulses(3, 4).Run(5);
    std::vector<uint8_t> wave = s.Samples();
    wave.back() = 200;  // left out of the range: the pulse reaches the range's end
    Decoder d(wave);
    ASSERT_TRUE(Methode(d.settings, kLevelTrigger));
    d.Measure();
    EXPECT_EQ(d.Keys(), (Keys{"DTA0", "SIL2"}));
    EXPECT_EQ(TagText(*d.list.At(2)), "9");
  }
  {
    // Falls from 200 to 81 (119: a 0) and to 80 (120: a 1); a stretch that stays within
    // 126..130 gives no pulse.
    std::vector<uint8_t> wave{0, 200, 100};  // the first trough only ends the search for one
    for (int i = 0; i < 8; ++i) wave.insert(wave.end(), {200, 81});
    wave.insert(wave.end(), {126, 130, 127, 129, 128, 130});
    for (int i = 0; i < 8; ++i) wave.insert(wave.end(), {200, 80});
    wave.insert(wave.end(), {200, 200, 128});
    Decoder d(wave);
    ASSERT_TRUE(Methode(d.settings, kRmsValue));
    const ConvertOutput out = d.Decode(0, FamilyCode::Raw);
    EXPECT_EQ(out.PulseList.size(), 16u);
    EXPECT_EQ(out.PulseList.front(), 119);
    EXPECT_EQ(out.PulseList.back(), 120);
    EXPECT_TRUE(out.ChartRedrawn);
    EXPECT_EQ(d.File("DTA0"), (std::vector<uint8_t>{0x00, 0xFF}));
  }
}

TEST(Convert, MethodeTakesOnlyTheThreeMethods) {
  DecoderSettings settings;
  EXPECT_TRUE(Methode(settings, kRmsValue));
  for (int32_t value : {3, -1}) {
    EXPECT_FALSE(Methode(settings, value));
    EXPECT_EQ(settings.MeasureMethod, kRmsValue);
  }
}

// A block of pulses whose bits are the bytes given (long pulse = 1), MSB first.
Signal& BitPulses(Signal& s, std::initializer_list<uint8_t> bytes) {
  for (uint8_t byte : bytes)
    for (int bit = 7; bit >= 0; --bit) s.Pulses(1, (byte >> bit) & 1 ? 8 : 4);
  return s;
}

TEST(Convert, LastPulseBeforeASilenceBelongsToItsBlock) {
  Signal s;
  BitPulses(s, {0x12, 0x81}).Gap(300);
  BitPulses(s, {0x55, 0x01}).Gap(300);
  Decoder d(s.Samples());
  d.Decode(1200, FamilyCode::Raw);
  EXPECT_EQ(d.Keys(), (Keys{"DTA0", "SIL2", "DTA1", "SIL4"}));
  EXPECT_EQ(d.File("DTA0"), (std::vector<uint8_t>{0x12, 0x81}));
  EXPECT_EQ(d.File("DTA1"), (std::vector<uint8_t>{0x55, 0x01}));
}

TEST(Convert, BlockAtTheEndOfTheRangeIsClosedThere) {
  Signal s;
  s.Gap(500);
  BitPulses(s, {0xA5, 0x3C});  // recording stops right after the block
  Decoder d(s.Samples());
  d.Decode(1200, FamilyCode::Raw);
  EXPECT_EQ(d.Keys(), (Keys{"SIL1", "DTA0"}));
  EXPECT_EQ(TypeText(*d.list.At(2)), "Datas:");
  EXPECT_EQ(d.File("DTA0"), (std::vector<uint8_t>{0xA5, 0x3C}));
}

TEST(Convert, ShortBlocksKeepTheirEntriesAndDoNotStopTheRun) {
  Signal s;
  BitPulses(s, {0x01}).Gap(300);  // 8 bits: one byte at most, but fewer than 9 bits
  s.Pulses(1, 4).Gap(300);        // a stray pulse
  BitPulses(s, {0x01, 0x02}).Pulses(1, 8).Gap(300);  // 17 bits: 2 bytes, the ninth bit cut
  BitPulses(s, {0x42, 0x24}).Gap(300);
  Decoder d(s.Samples());
  const ConvertOutput out = d.Decode(1200, FamilyCode::Raw);
  ASSERT_EQ(d.list.size(), 8u);
  EXPECT_EQ(NameText(*d.list.At(1)), "---");
  EXPECT_EQ(LengthText(*d.list.At(1)), "");
  EXPECT_EQ(NameText(*d.list.At(3)), "---");
  EXPECT_EQ(d.File("DTA2"), (std::vector<uint8_t>{0x01, 0x02}));
  EXPECT_EQ(d.File("DTA3"), (std::vector<uint8_t>{0x42, 0x24}));
  EXPECT_EQ(out.Warnings.size(), 2u);
}

TEST(Convert, SingleByteBlockHasALengthButNoFile) {
  Signal s;
  BitPulses(s, {0x81}).Pulses(1, 4);  // 9 bits: one byte after the fit
  Decoder d(s.Samples());
  d.Decode(1200, FamilyCode::Raw);
  EXPECT_EQ(LengthText(*d.list.At(1)), "000001 b.");
  EXPECT_FALSE(d.folder.Exists("DTA0"));
}

TEST(Convert, EveryRunDeletesTheBlockFilesOfTheRunBefore) {
  Signal s;
  BitPulses(s, {0x81, 0x18});
  Decoder d(s.Samples());
  d.Decode(1200);
  ASSERT_TRUE(d.folder.Exists("DTA0"));
  d.Measure();  // measuring only: nothing decoded, nothing written, nothing stale left
  EXPECT_EQ(NameText(*d.list.At(1)), "---");
  EXPECT_FALSE(d.folder.Exists("DTA0"));
}

// The folder disappearing under the run stands for a full disk: the run must say so, not pass
// over it with a warning.
TEST(Convert, ABlockFileThatCannotBeWrittenFailsTheRun) {
  Signal s;
  BitPulses(s, {0x81, 0x18});
  Decoder d(s.Samples());
  std::filesystem::remove_all(d.folder.Path());
  const ConvertOutput output = d.Decode(1200);
  ASSERT_FALSE(output.BlockFileError.ok());
  EXPECT_NE(output.BlockFileError.error().message.find("Block0.bin"), std::string::npos);
}

TEST(Convert, SelectionRunRestoresPulseMax) {
  Signal s;
  s.Pulses(4, 10).Gap(300).Pulses(4, 3);
  Decoder d(s.Samples());
  d.Measure();
  EXPECT_EQ(d.state.PulseMax, 2000);
  const int64_t last = d.store.HighestIndex();
  const ConvertOutput out = d.Run({.Selection = SelectionOf(300, last)});
  EXPECT_EQ(out.ChartMax, 600);
  EXPECT_EQ(out.PulseList, (std::vector<int32_t>{600, 600, 600, 600}));
  EXPECT_EQ(d.state.PulseMax, 2000);
  EXPECT_EQ(d.list.At(1)->FirstSample, 356);  // positions are the recording's

  d.Run({.Selection = SelectionOf(0, last)});  // an end not set: nothing at all
  EXPECT_TRUE(d.list.empty());
  EXPECT_EQ(d.state.PulseMax, 2000);
}

TEST(Convert, NoPulseKeepsTheEarlierPulseMax) {
  Decoder d(Signal().Pulses(2, 10).Gap(300).Samples());
  d.Measure();
  d.store.WaveData = Signal().Gap(300).Samples();
  const ConvertOutput out = d.Measure();
  EXPECT_EQ(d.Keys(), (Keys{"SIL1"}));
  EXPECT_FALSE(out.ChartRedrawn);
  EXPECT_EQ(d.state.PulseMax, 2000);
}

TEST(Convert, EntriesRecordTheSamplesOfTheirBlock) {
  Signal s;
  s.Gap(250).Pulses(3, 5).Gap(300).Pulses(2, 6);
  Decoder d(s.Samples());
  d.Measure();
  // Pulses start at 250, 259, 268 (5 samples + 4 gap); the last ends at 272; the second
  // block's two pulses start at 577 and 587.
  EXPECT_EQ(d.list.At(2)->FirstSample, 250);
  EXPECT_EQ(d.list.At(2)->LastSample, 272);
  EXPECT_EQ(d.list.At(4)->FirstSample, 577);
  EXPECT_EQ(d.list.At(4)->LastSample, 592);
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Convert, SpectrumTapeDecodesIntoNamedCheckedBlocks) {
  const std::vector<uint8_t> header = HeaderBody("screen    ", 4);
  const std::vector<uint8_t> data = TapBody(0xFF, {1, 2, 3, 0xFE});
  std::vector<uint8_t> bad = TapBody(0xFF, {7, 7, 7});
  bad.back() ^= 1;
  SquareTape tape;
  tape.Silence(1000);
  tape.Block(header);
  tape.Block(data);
  tape.Block(bad, 100);  // stops a few milliseconds after its last bit
  Decoder d(tape.samples());
  d.Decode(1800);
  EXPECT_EQ(d.Keys(), (Keys{"SIL1", "DTA0", "SIL3", "DTA1", "SIL5", "DTA2"}));
  const BlockEntry& h = *d.list.At(2);
  EXPECT_EQ(NameText(h), "Header of \"screen    \"");
  EXPECT_EQ(LengthText(h), "000019 b.");
  EXPECT_EQ(TagText(h), "0");
  EXPECT_EQ(h.Check, BlockCheck::Ok);
  EXPECT_EQ(NameText(*d.list.At(4)), "Spectrum data bloc.");
  EXPECT_EQ(d.list.At(4)->Check, BlockCheck::Ok);
  EXPECT_EQ(d.list.At(6)->Check, BlockCheck::Bad);
  EXPECT_EQ(d.File("DTA0"), header);
  EXPECT_EQ(d.File("DTA1"), data);
  EXPECT_EQ(d.File("DTA2"), bad);
}

TEST(Convert, DataBlockWithAShortPilotKeepsItsFlagByte) {
  const std::vector<uint8_t> data = TapBody(0xFF, {9, 8, 7, 6, 5, 4, 3, 2, 1});
  const struct {
    int pilot_half_waves;
  } cases[] = {{3223}, {3223 - 124}, {3223 - 1000}, {3223 + 300}};
  for (const auto& c : cases) {
    SquareTape tape;
    tape.Silence(1000);
    tape.Pilot(c.pilot_half_waves);
    tape.Sync();
    tape.Bits(data);
    tape.Silence(1000);
    Decoder d(tape.samples());
    d.Decode(1800);
    EXPECT_EQ(d.File("DTA0"), data) << c.pilot_half_waves;
    EXPECT_EQ(d.list.At(2)->Check, BlockCheck::Ok);
  }
}

TEST(Convert, RecognisedSpectrumBlockTurnsTheRunToFamilyZero) {
  SquareTape tape;
  tape.Silence(1000);
  tape.Block(TapBody(0xFF, {1, 2, 3}));
  Signal tail;  // 480 pulses over 0.2 s: long enough for a recording
  for (int i = 0; i < 30; ++i) BitPulses(tail, {0x12, 0x34});
  Decoder d(Concat(tape.samples(), tail.Samples()));
  d.Decode(1800, FamilyCode::Spectrum);
  EXPECT_EQ(TagText(*d.list.At(2)), "0");
  EXPECT_TRUE(d.list.At(4)->Recording);
  EXPECT_EQ(TagText(*d.list.At(4)), "0");
  EXPECT_EQ(d.list.At(4)->Check, BlockCheck::None);
}

// After a block, a stretch with no block in it: a recording entry when it is long enough to be
// worth one, otherwise part of one pause with the silences around it, with no warning.
TEST(Convert, StretchesTooShortForARecordingJoinThePause) {
  const auto pulses = [](size_t count, size_t high, size_t gap) {
    Signal s;
    for (size_t i = 0; i < count; ++i) s.Run(high).Gap(gap);
    return s;
  };
  const struct {
    const char* name;
    Signal stretch;
    bool kept;
  } cases[] = {
      {"a block's last edge", pulses(1, 5, 0), false},
      {"31 pulses over 0.3 s", pulses(31, 40, 180), false},
      {"200 pulses in 45 ms", pulses(200, 2, 3), false},
      {"32 pulses over 0.3 s", pulses(32, 40, 180), true},
      {"200 pulses in 54 ms", pulses(200, 2, 4), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SquareTape tape;
    tape.Silence(1000);
    tape.Block(TapBody(0xFF, {1, 2, 3}), 4000);
    std::vector<uint8_t> samples = Concat(tape.samples(), c.stretch.Samples());
    samples.resize(samples.size() + 6000, 128);
    Decoder d(samples);
    const ConvertOutput out = d.Decode(1800);
    EXPECT_TRUE(out.Warnings.empty()) << out.Warnings.front();
    EXPECT_EQ(d.File("DTA0"), TapBody(0xFF, {1, 2, 3}));
    if (c.kept) {
      EXPECT_EQ(d.Keys(), (Keys{"SIL1", "DTA0", "SIL3", "DTA1", "SIL5"}));
      EXPECT_TRUE(d.list.At(4)->Recording);
      EXPECT_FALSE(d.File("DTA1").empty());
      continue;
    }
    EXPECT_EQ(d.Keys(), (Keys{"SIL1", "DTA0", "SIL3"}));
    // Every sample after the block (the whole recording leaves out its last one).
    const BlockEntry& pause = *d.list.At(3);
    EXPECT_EQ(DecoderSilenceSamples(pause),
              static_cast<int64_t>(samples.size()) - 2 - d.list.At(2)->LastSample);
    EXPECT_EQ(pause.PauseMs, DecoderSilenceSamples(pause) / 22);
    EXPECT_FALSE(d.folder.Exists("DTA1"));
  }
}

// A run of short stretches one after another (the peaks of a loud hum over the threshold, every
// 20 ms) is sound the decoder could not read: kept as recordings, for the conditioning to look
// at, never made one pause.
TEST(Convert, ARunOfShortStretchesIsNoPause) {
  Signal peaks;
  for (int i = 0; i < 40; ++i) peaks.Run(4).Gap(437);
  SquareTape tape;
  tape.Silence(1000);
  tape.Block(TapBody(0xFF, {1, 2, 3}), 4000);
  std::vector<uint8_t> samples = Concat(tape.samples(), peaks.Samples());
  samples.resize(samples.size() + 6000, 128);
  Decoder d(samples);
  d.Decode(1800);
  EXPECT_EQ(d.File("DTA0"), TapBody(0xFF, {1, 2, 3}));
  const auto recordings = std::count_if(d.list.begin(), d.list.end(),
                                        [](const BlockEntry& entry) { return entry.Recording; });
  EXPECT_EQ(recordings, 40);
}

// One long wave of a data block comes out weak, its value a little under the trigger: the
// checksum fails with the run's levels, and the repair decodes the block with a lower trigger.
TEST(Convert, BadBlockIsRepairedWithNearbyLevels) {
  const std::vector<uint8_t> body = TapBody(0xFF, {0x81, 0x42, 0x24, 0x18});
  SquareTape tape;
  tape.Silence(1000);
  tape.Block(body, 1000);
  std::vector<uint8_t>& samples = tape.samples();
  size_t end = samples.size() - 1000;
  while (samples[end - 1] != 228) --end;  // the last high half wave
  size_t start = end;
  while (samples[start - 1] == 228) --start;
  while (end - start < 9) {  // a short one: the long wave before it
    end = start;
    while (samples[end - 1] != 228) --end;
    start = end;
    while (samples[start - 1] == 228) --start;
  }
  std::fill(samples.begin() + static_cast<ptrdiff_t>(start),
            samples.begin() + static_cast<ptrdiff_t>(end), 1700 / (end - start));

  for (const bool repair : {false, true}) {
    Decoder d(samples);
    d.Run({.Mode = ConvertMode::Decode, .TriggerLevel = 1800, .RepairBadBlocks = repair});
    const BlockEntry& entry = *d.list.At(2);
    EXPECT_EQ(entry.Check, repair ? BlockCheck::Ok : BlockCheck::Bad);
    EXPECT_EQ(entry.RepairedWith, repair ? "trigger 1620, ignore 0" : "");
    EXPECT_EQ(d.File("DTA0") == body, repair);
  }
}

// Stray pulses after a block's last bit (an AC-coupled deck swinging back, a click) at every
// pilot alignment: the fit must drop their bits, never turn them into a byte. A header, a
// headerless flag-0 block (which gets the long pilot too) and a data block all come out whole.
TEST(Convert, StrayPulsesAfterTheLastBitNeverChangeTheBytes) {
  std::vector<uint8_t> flag0_payload(300);
  for (size_t i = 0; i < flag0_payload.size(); ++i) flag0_payload[i] = static_cast<uint8_t>(i * 7);
  const std::vector<uint8_t> bodies[] = {
      HeaderBody("strays    ", 300), TapBody(0x00, flag0_payload), TapBody(0xFF, {1, 2, 3, 4, 5})};
  for (const std::vector<uint8_t>& body : bodies)
    for (int extra_waves = 0; extra_waves < 8; ++extra_waves)
      for (int strays = 0; strays < 8; ++strays) {
        SquareTape tape;
        tape.Silence(1000);
        const int pilot =
            body[0] < 0x80 ? testing::kHeaderPilotHalfWaves : testing::kDataPilotHalfWaves;
        tape.Pilot(pilot + 2 * extra_waves);
        tape.Sync();
        tape.Bits(body);
        tape.Silence(6);
        for (int s = 0; s < strays; ++s) {
          // Short and long clicks alternate, so the stray bits are 0s and 1s.
          tape.samples().resize(tape.samples().size() + (s % 2 ? 20 : 3), 230);
          tape.Silence(6);
        }
        tape.Silence(1000);
        Decoder d(tape.samples());
        d.Decode(1800);
        const BlockEntry* entry = d.list.At(2);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Check, BlockCheck::Ok)
            << body.size() << " " << extra_waves << " " << strays;
        EXPECT_EQ(d.File("DTA0"), body) << body.size() << " " << extra_waves << " " << strays;
      }
}

// A block whose last byte the tape plays in part, as a turbo loader may end one: its bits are
// that byte where the checksum fails without them and holds with them, kept with their count.
// Anywhere else they are a trailing edge and dropped; 0 bits never mend a damaged block.
TEST(Convert, APartialLastByteIsKeptWhereTheChecksumNeedsIt) {
  const struct {
    const char* what;
    uint8_t last;
    int bits;
    bool damaged;  // a bit of the data played wrong
    bool kept;
  } cases[] = {
      {"3 bits", 0xA0, 3, false, true},
      {"1 bit", 0x80, 1, false, true},
      {"7 bits", 0xFE, 7, false, true},
      {"3 bits of 0 after whole bytes that hold", 0x00, 3, false, false},
      {"3 bits of 0 after a damaged byte", 0x00, 3, true, false},
      {"3 bits after a damaged byte", 0xA0, 3, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> body = TapBody(0xFF, {1, 2, 3, 4, 5});
    body.back() ^= c.last;  // every byte's exclusive-or, the partial one's too, is 0
    body.push_back(c.last);
    if (c.damaged) body[2] ^= 0x10;
    SquareTape tape;
    tape.Silence(1000);
    tape.Pilot(testing::kDataPilotHalfWaves);
    tape.Sync();
    tape.Bits(body, c.bits);
    tape.Silence(1000);
    Decoder d(tape.samples());
    d.Decode(1800);
    const BlockEntry& entry = *d.list.At(2);
    EXPECT_EQ(entry.Check, c.damaged ? BlockCheck::Bad : BlockCheck::Ok);
    EXPECT_EQ(entry.LastByteBits, c.kept ? c.bits : kWholeByteBits);
    if (!c.kept) body.pop_back();
    EXPECT_EQ(d.File("DTA0"), body);
    EXPECT_EQ(entry.ByteCount, static_cast<int64_t>(body.size()));
  }
}

}  // namespace
}  // namespace morvandell
