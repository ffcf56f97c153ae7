// Bit repair on pulses made here: a Spectrum block as clean pulse values, damaged at chosen
// bits the ways dropouts and clicks damage a recording.
#include "decoder/bit_repair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/support/spectrum_signal.h"

namespace morvandell {
namespace {

constexpr int32_t kZero = 1000;  // pulse values of clean 0 and 1 bits
constexpr int32_t kOne = 2000;
constexpr int32_t kPilot = 2500;
constexpr int32_t kSync = 700;
constexpr BitRule kRule{300, 1414};  // ignore, one_from
constexpr size_t kDataPilot = 256;   // pilot pulses of a data block
constexpr size_t kHeaderPilot = 4100;

// Sample runs of the pulses at 22050 per second: a pulse and the run under the threshold after
// it are each half a wave.
constexpr int32_t kZeroRun = 5;
constexpr int32_t kOneRun = 11;
constexpr int32_t kPilotRun = 14;
constexpr int32_t kSyncRun = 4;

// The pulses of a block: pilot, sync, then one pulse per bit of `body`, first bit first, with
// their runs of samples.
struct PulseBlock {
  std::vector<int32_t> pulses;
  std::vector<PulseRun> runs;
  size_t first_bit = 0;  // index of the first data bit's pulse

  PulseBlock(const std::vector<uint8_t>& body, size_t pilot)
      : pulses(pilot, kPilot), runs(pilot, {kPilotRun, kPilotRun}) {
    pulses.push_back(kSync);
    runs.push_back({kSyncRun, kSyncRun});
    first_bit = pulses.size();
    for (uint8_t byte : body)
      for (int b = 7; b >= 0; --b) {
        const bool one = (byte >> b) & 1;
        pulses.push_back(one ? kOne : kZero);
        runs.push_back(one ? PulseRun{kOneRun, kOneRun} : PulseRun{kZeroRun, kZeroRun});
      }
  }
  int32_t& Bit(size_t bit) { return pulses[first_bit + bit]; }
  PulseRun& Run(size_t bit) { return runs[first_bit + bit]; }
  bool One(size_t bit) const { return pulses[first_bit + bit] >= kRule.one_from; }
  void Erase(size_t bit, size_t count = 1) {
    const auto at = static_cast<std::ptrdiff_t>(first_bit + bit);
    const auto end = at + static_cast<std::ptrdiff_t>(count);
    pulses.erase(pulses.begin() + at, pulses.begin() + end);
    runs.erase(runs.begin() + at, runs.begin() + end);
  }
  // Read the wrong way, but close to the decision.
  void FlipUnsure(size_t bit) { Bit(bit) = One(bit) ? 1350 : 1480; }
  // Read the wrong way with a clean value: nothing shows it.
  void FlipClean(size_t bit) { Bit(bit) = One(bit) ? kZero : kOne; }
  // Two waves run together into one long pulse: a bit lost.
  void Merge(size_t bit) {
    Bit(bit) = 4600;
    Run(bit) = {Run(bit).Over + Run(bit).Under + Run(bit + 1).Over, Run(bit + 1).Under};
    Erase(bit + 1);
  }
  // A wave broken in two short pulses: a bit added.
  void Split(size_t bit) {
    Bit(bit) = 450;
    const PulseRun whole = Run(bit);
    Run(bit) = {2, whole.Over - 2};
    pulses.insert(pulses.begin() + static_cast<std::ptrdiff_t>(first_bit + bit + 1), 450);
    runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(first_bit + bit + 1), {2, whole.Under});
  }
  // The level at the middle from within the pulse of `bit` to within the run under the threshold
  // after the bit `lost` bits on: one pulse over the threshold, whose surface at half the level
  // looks like a clean 1 bit. Only its length shows the bits it swallowed.
  void Dropout(size_t bit, size_t lost) {
    int32_t over = Run(bit).Over;
    for (size_t k = 1; k <= lost; ++k) over += Run(bit + k - 1).Under + Run(bit + k).Over;
    const int32_t under = Run(bit + lost).Under;
    Run(bit) = {over + under / 2, under - under / 2};
    Bit(bit) = kOne + 100;
    Erase(bit + 1, lost);
  }
  // Pulses too large to keep (a click on them) left out: their waves lengthen the gap before.
  void LeftOut(size_t bit, size_t count = 1) {
    for (size_t k = 0; k < count; ++k) Run(bit - 1).Under += Run(bit + k).Over + Run(bit + k).Under;
    Erase(bit, count);
  }
  // A click over the start of the run under the threshold after `bit`: its pulse runs longer
  // and reads as a clean 1, the run after it is cut short.
  void ClickAfter(size_t bit) {
    Bit(bit) = kOne + 300;
    Run(bit) = {Run(bit).Over + Run(bit).Under - 2, 2};
  }
};

std::vector<uint8_t> DataBody(size_t payload_bytes, uint32_t seed) {
  std::vector<uint8_t> payload(payload_bytes);
  for (size_t i = 0; i < payload.size(); ++i)
    payload[i] = static_cast<uint8_t>((i * 37 + seed * 11 + i / 7) & 0xFF);
  return testing::TapBody(0xFF, payload);
}

BitRepairResult Repair(const PulseBlock& block, SpectrumKind kind,
                       std::optional<size_t> announced) {
  BlockShape shape;  // where the data starts; the widths are taken around the decision
  shape.Found = true;
  shape.DataFirst = block.first_bit;
  return RepairSpectrumBits({.Pulses = block.pulses,
                             .Runs = block.runs,
                             .Rule = kRule,
                             .Shape = &shape,
                             .ByteStart = 0,
                             .Kind = kind,
                             .Announced = announced});
}

enum class Damage { FlipUnsure, FlipClean, Merge, Split };

struct Case {
  const char* name;
  std::vector<std::pair<Damage, size_t>> damage;  // applied from the last bit back
  bool announced;                                 // the header announced the length
  bool repaired;
  std::vector<std::string> flipped = {};
};

TEST(BitRepair, MendsLocalDamageAndNothingElse) {
  const Case cases[] = {
      {"one unsure bit", {{Damage::FlipUnsure, 8 * 40 + 2}}, true, true, {"40.5"}},
      {"two unsure bits close together",
       {{Damage::FlipUnsure, 8 * 40 + 2}, {Damage::FlipUnsure, 8 * 40 + 6}},
       true,
       true,
       {"40.5", "40.1"}},
      {"one unsure bit, no header", {{Damage::FlipUnsure, 8 * 40 + 2}}, false, true, {"40.5"}},
      {"two unsure bits far apart",
       {{Damage::FlipUnsure, 8 * 10}, {Damage::FlipUnsure, 8 * 90}},
       true,
       false},
      {"three unsure bits together",
       {{Damage::FlipUnsure, 8 * 40},
        {Damage::FlipUnsure, 8 * 40 + 3},
        {Damage::FlipUnsure, 8 * 40 + 5}},
       true,
       false},
      {"a wrong bit nothing shows", {{Damage::FlipClean, 8 * 40 + 2}}, true, false},
      {"two unsure bits, no header: one change only",
       {{Damage::FlipUnsure, 8 * 40 + 2}, {Damage::FlipUnsure, 8 * 40 + 6}},
       false,
       false},
  };
  const std::vector<uint8_t> body = DataBody(120, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PulseBlock block(body, kDataPilot);
    for (const auto& [damage, bit] : c.damage) {
      if (damage == Damage::FlipUnsure) block.FlipUnsure(bit);
      if (damage == Damage::FlipClean) block.FlipClean(bit);
    }
    const BitRepairResult result = Repair(
        block, SpectrumKind::Data, c.announced ? std::optional<size_t>(body.size()) : std::nullopt);
    ASSERT_EQ(result.Repaired.has_value(), c.repaired);
    if (!c.repaired) {
      EXPECT_EQ(result.Sureness.size(), body.size() * 8);
      continue;
    }
    EXPECT_EQ(result.Repaired->Bytes, body);
    EXPECT_EQ(result.Repaired->Verdict.Check, BlockCheck::Ok);
    EXPECT_EQ(result.Repaired->Changes.Flipped, c.flipped);
  }
  // Runs cut short all over the block (a recording whose runs jitter) show no one spot: the
  // repair goes by the values.
  PulseBlock jitter(body, kDataPilot);
  jitter.FlipUnsure(8 * 40 + 2);
  for (size_t bit = 5; bit + 1 < body.size() * 8; bit += 50) jitter.Run(bit).Under = 1;
  const BitRepairResult result = Repair(jitter, SpectrumKind::Data, body.size());
  ASSERT_TRUE(result.Repaired.has_value());
  EXPECT_EQ(result.Repaired->Bytes, body);
}

TEST(BitRepair, ResyncsAcrossOneLostOrExtraBit) {
  const std::vector<uint8_t> body = DataBody(200, 5);
  // Every bit value next to the damage: the merged or split wave may hide a 0 or a 1.
  for (size_t bit = 8 * 60; bit < 8 * 60 + 8; ++bit) {
    for (const Damage damage : {Damage::Merge, Damage::Split}) {
      SCOPED_TRACE(std::to_string(bit) + (damage == Damage::Merge ? " merged" : " split"));
      PulseBlock block(body, kDataPilot);
      damage == Damage::Merge ? block.Merge(bit) : block.Split(bit);
      const BitRepairResult result = Repair(block, SpectrumKind::Data, body.size());
      ASSERT_TRUE(result.Repaired.has_value());
      EXPECT_EQ(result.Repaired->Bytes, body);
      const BitRepair& changes = result.Repaired->Changes;
      EXPECT_EQ(changes.Inserted.empty(), damage != Damage::Merge);
      EXPECT_EQ(changes.Dropped.empty(), damage != Damage::Split);
    }
  }
  // A lost bit and a flip far from it: beyond one spot.
  PulseBlock far(body, kDataPilot);
  far.FlipUnsure(8 * 150);
  far.Merge(8 * 20 + 3);
  EXPECT_FALSE(Repair(far, SpectrumKind::Data, body.size()).Repaired.has_value());
}

// A dropout at the middle level or a click leaves pulses of plausible values: only their runs
// of samples show where the bit was lost, or which pulse the click lengthened.
TEST(BitRepair, FindsTheLostBitWhereTheRunsShowIt) {
  const std::vector<uint8_t> body = DataBody(200, 7);
  enum class Hit { Dropout, LeftOut, ClickAfter };
  for (size_t bit = 8 * 60; bit < 8 * 60 + 8; ++bit) {
    for (const Hit hit : {Hit::Dropout, Hit::LeftOut, Hit::ClickAfter}) {
      SCOPED_TRACE(std::to_string(bit) + " hit " + std::to_string(static_cast<int>(hit)));
      PulseBlock block(body, kDataPilot);
      if (hit == Hit::ClickAfter && block.One(bit)) continue;  // a 1 bit stays one
      if (hit == Hit::Dropout) block.Dropout(bit, 1);
      if (hit == Hit::LeftOut) block.LeftOut(bit);
      if (hit == Hit::ClickAfter) block.ClickAfter(bit);
      const BitRepairResult result = Repair(block, SpectrumKind::Data, body.size());
      ASSERT_TRUE(result.Repaired.has_value());
      EXPECT_EQ(result.Repaired->Bytes, body);
      EXPECT_EQ(result.Repaired->Changes.Inserted.empty(), hit == Hit::ClickAfter);
      if (hit != Hit::Dropout) continue;
      // The values alone show nothing.
      block.runs.clear();
      EXPECT_FALSE(Repair(block, SpectrumKind::Data, body.size()).Repaired.has_value());
    }
  }
}

TEST(BitRepair, HeaderKeepsItsNineteenBytes) {
  const std::vector<uint8_t> body = testing::HeaderBody("repair me ", 6912);
  PulseBlock block(body, kHeaderPilot);
  block.FlipUnsure(8 * 5 + 1);
  const BitRepairResult result = Repair(block, SpectrumKind::Header, std::nullopt);
  ASSERT_TRUE(result.Repaired.has_value());
  EXPECT_EQ(result.Repaired->Bytes, body);
  EXPECT_EQ(result.Repaired->Verdict.NameText, "Header of \"repair me \"");
}

// The false-repair figure: blocks damaged beyond what a repair may mend, many of each kind, with
// pulses as a worn tape gives them (every value off by up to 5 %). A repair of any of them is a
// wrong block called right.
class FalseRepair {
 public:
  explicit FalseRepair(uint32_t seed) : random_(seed) {}

  size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

  std::vector<uint8_t> RandomBody() {
    std::vector<uint8_t> payload(20 + Below(600));
    for (uint8_t& byte : payload) byte = static_cast<uint8_t>(Below(256));
    return testing::TapBody(0xFF, payload);
  }

  PulseBlock Worn(const std::vector<uint8_t>& body) {
    PulseBlock block(body, kDataPilot);
    std::uniform_real_distribution<double> wear(0.95, 1.05);
    for (size_t i = block.first_bit; i < block.pulses.size(); ++i) {
      block.pulses[i] = static_cast<int32_t>(block.pulses[i] * wear(random_));
      const auto jitter = static_cast<int32_t>(random_() % 9);  // a sample more or less
      block.runs[i].Over += jitter % 3 - 1;
      block.runs[i].Under += jitter / 3 - 1;
    }
    return block;
  }

  // Bits of the stretch [first, first + 8) read the wrong way, near the decision.
  void FlipSpot(PulseBlock& block, size_t first, size_t count) {
    std::vector<size_t> bits(8);
    for (size_t i = 0; i < 8; ++i) bits[i] = first + i;
    std::shuffle(bits.begin(), bits.end(), random_);
    for (size_t i = 0; i < count; ++i) block.FlipUnsure(bits[i]);
  }

 private:
  std::mt19937 random_;
};

enum class Beyond {
  Noise,           // no signal: every pulse anywhere between the widths
  ThreeAtOneSpot,  // three to five wrong bits within eight
  FarApart,        // two or three spots of one or two wrong bits, far apart
  LostAndFlipped,  // a lost bit, and a wrong bit away from it
  TwoLost,         // two bits lost at one place
  LongGap,         // 200 ms gone: hundreds of bits
  GapTwoLost,      // a dropout whose runs show it, two bits lost in it
  GapAndFlipped,   // a dropout that lost a bit, and a wrong bit away from it
  TwoGaps,         // two dropouts far apart, a bit lost in each
  GapAndExtra,     // a bit lost in a dropout, and one added far from it: the length holds
  LeftOutTwice,    // two pulses left out at one place
  Hidden,          // a spot the repair could mend, and a wrong bit no pulse shows
  HiddenBesideGap  // a dropout that lost a bit, and a wrong bit no pulse shows
};

// Of `trials` blocks damaged as `kind` says, how many the repair accepts with wrong bytes; with
// the pulses' runs of samples, or from their values alone.
size_t WrongRepairs(Beyond kind, size_t trials, uint32_t seed, bool runs = true) {
  FalseRepair run(seed);
  size_t wrong = 0;
  for (size_t t = 0; t < trials; ++t) {
    const std::vector<uint8_t> body = run.RandomBody();
    const size_t bits = body.size() * 8;
    PulseBlock block = run.Worn(body);
    const size_t spot = 8 + run.Below(bits / 2 - 16);
    const size_t far = bits / 2 + 8 + run.Below(bits / 2 - 24);
    switch (kind) {
      case Beyond::Noise:
        for (size_t i = block.first_bit; i < block.pulses.size(); ++i)
          block.pulses[i] = static_cast<int32_t>(600 + run.Below(2000));
        break;
      case Beyond::ThreeAtOneSpot:
        run.FlipSpot(block, spot, 3 + run.Below(3));
        break;
      case Beyond::FarApart:
        run.FlipSpot(block, far, 1 + run.Below(2));
        run.FlipSpot(block, spot, 1 + run.Below(2));
        if (run.Below(2)) run.FlipSpot(block, spot / 2, 1);
        break;
      case Beyond::LostAndFlipped:
        block.FlipUnsure(far);
        block.Merge(spot);
        break;
      case Beyond::TwoLost:
        block.Merge(spot + 1);
        block.Merge(spot);
        break;
      case Beyond::LongGap:
        block.LeftOut(spot, std::min<size_t>(300, bits - spot - 1));
        break;
      case Beyond::GapTwoLost:
        block.Dropout(spot, 2);
        break;
      case Beyond::GapAndFlipped:
        block.FlipUnsure(far);
        block.Dropout(spot, 1);
        break;
      case Beyond::TwoGaps:
        block.Dropout(far, 1);
        block.Dropout(spot, 1);
        break;
      case Beyond::GapAndExtra:
        block.Split(far);
        block.Dropout(spot, 1);
        break;
      case Beyond::LeftOutTwice:
        block.LeftOut(spot, 2);
        break;
      case Beyond::Hidden:
        block.FlipClean(far);
        run.FlipSpot(block, spot, 1 + run.Below(2));
        break;
      case Beyond::HiddenBesideGap:
        block.FlipClean(far);
        block.Dropout(spot, 1);
        break;
    }
    if (!runs) block.runs.clear();
    const bool announced = run.Below(2) == 1;
    const BitRepairResult result = Repair(
        block, SpectrumKind::Data, announced ? std::optional<size_t>(body.size()) : std::nullopt);
    wrong += result.Repaired && result.Repaired->Bytes != body;
  }
  return wrong;
}

TEST(BitRepair, FalseRepairsStayUnderOneInAThousand) {
  constexpr size_t kTrials = 2000;
  const Beyond kinds[] = {Beyond::Noise,          Beyond::ThreeAtOneSpot, Beyond::FarApart,
                          Beyond::LostAndFlipped, Beyond::TwoLost,        Beyond::LongGap,
                          Beyond::GapTwoLost,     Beyond::GapAndFlipped,  Beyond::TwoGaps,
                          Beyond::GapAndExtra,    Beyond::LeftOutTwice};
  size_t wrong = 0;
  for (const Beyond kind : kinds) {
    const size_t of_kind = WrongRepairs(kind, kTrials, 1000 + static_cast<uint32_t>(kind));
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_EQ(of_kind, 0u);
    wrong += of_kind;
  }
  const size_t total = kTrials * std::size(kinds);
  std::printf("false repairs: %zu of %zu blocks damaged beyond the limits\n", wrong, total);
  EXPECT_LT(wrong * 1000, total);
}

// A wrong bit that nothing in the pulses shows cannot be seen by any rule. Beside a spot of two
// unsure bits that were both read wrong, flipping one of them alone makes the exclusive-or hold
// when the hidden bit has the other's place in its byte: one chance in eight for each. Where the
// runs' lengths give both bits clearly, every candidate must flip both, and none holds; from the
// values alone (no runs known) the chance stays. Beside a lost bit, the bits read in its place
// must last as long as its pulse. The figures are printed for README.
TEST(BitRepair, WrongBitsNoPulseShowsAreLeftToTheChecksum) {
  constexpr size_t kTrials = 4000;
  const size_t with_runs = WrongRepairs(Beyond::Hidden, kTrials, 77);
  const size_t from_values = WrongRepairs(Beyond::Hidden, kTrials, 77, false);
  const size_t beside_gap = WrongRepairs(Beyond::HiddenBesideGap, kTrials, 78);
  std::printf("false repairs with a hidden wrong bit: %zu of %zu (values alone: %zu)\n", with_runs,
              kTrials, from_values);
  std::printf("false repairs with a hidden wrong bit beside a lost one: %zu of %zu\n", beside_gap,
              kTrials);
  EXPECT_LT(with_runs * 1000, kTrials);
  EXPECT_LT(from_values * 6, kTrials);  // half the blocks have two unsure bits, 2 chances in 8
  EXPECT_LT(beside_gap * 100, kTrials);
}

}  // namespace
}  // namespace morvandell
