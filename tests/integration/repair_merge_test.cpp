// Damaged recordings of a header + screen tape rendered by tape2wav: dropouts, total dropouts and
// clicks made here, single takes mended by the bit repair, and takes (off speed, quieter) merged.
// A block comes out exact or stays BAD: never OK or repaired with wrong bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/shell.h"
#include "tests/support/spectrum_signal.h"
#include "tests/support/wav_damage.h"

namespace morvandell {
namespace {

using namespace tool_run;

constexpr int kRate = 44100;  // tape2wav's rate, kept by the sox changes below

using testing::Damage;
using testing::Hit;

// A CODE header named `name` and its `length` bytes of data.
Bytes CodeTap(const char (&name)[11], uint16_t length) {
  std::vector<uint8_t> payload(length);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 37 + i / 7);
  Bytes tap;
  for (const auto& body : {testing::HeaderBody(name, length), testing::TapBody(0xFF, payload)}) {
    AppendWord(tap, static_cast<uint32_t>(body.size()), 2);
    tap.insert(tap.end(), body.begin(), body.end());
  }
  return tap;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

class RepairAndMerge : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(dir_ / "source.tap", tap_);
    ASSERT_EQ(Shell("tape2wav " + Quoted(dir_ / "source.tap") + " " + Quoted(dir_ / "clean.wav") +
                    " >/dev/null"),
              0);
  }

  // A take: the clean render changed by sox `effects` (speed, level), then damaged.
  std::string Take(const std::string& name, const std::string& effects,
                   const std::vector<Damage>& damage) {
    const std::string wav = dir_ / (name + ".wav");
    const std::string made = effects.empty()
                                 ? "cp " + Quoted(dir_ / "clean.wav") + " " + Quoted(wav)
                                 : "sox -q " + Quoted(dir_ / "clean.wav") + " " + Quoted(wav) +
                                       " " + effects + " 2>/dev/null";
    EXPECT_EQ(Shell(made), 0) << made;
    EXPECT_TRUE(testing::DamageWav(wav, kRate, damage)) << wav;
    return wav;
  }

  // Runs `command` writing out.tap; the exit status and the JSON it printed.
  CliRun Run(const std::string& command) {
    std::remove((dir_ / "out.tap").c_str());
    return RunCli(command + " -o " + Quoted(dir_ / "out.tap") + " --json", dir_);
  }

  // A run that exits 0 must have written the tape exactly; one that exits 5 must say BAD.
  void ExpectExactOrBad(const CliRun& run, bool exact) {
    if (exact) {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_TRUE(ReadBytes(dir_ / "out.tap") == tap_) << run.out;
    } else {
      EXPECT_EQ(run.status, 5) << run.err;
      EXPECT_EQ(Count(run.out, "\"check\": \"BAD\""), 1u) << run.out;
      EXPECT_EQ(Count(run.out, "\"bits\""), 0u) << run.out;
      EXPECT_EQ(Count(run.out, "\"merged_from\": [1"), 0u) << run.out;
    }
  }

  const ScratchDir dir_;
  const Bytes tap_ = CodeTap("screen    ", 6912);  // a screen
};

TEST_F(RepairAndMerge, SingleTakesComeOutExactAndMarkedRepaired) {
  struct Case {
    const char* name;
    std::vector<Damage> damage;
    const char* mark;  // what repaired_with names
  };
  const Case cases[] = {
      {"dropout to 2 %, two bits flipped", {{Hit::Dip, 15.3, 3}}, "\"bits\": [\""},
      {"dropout to 2 % elsewhere", {{Hit::Dip, 35, 3}}, "\"bits\": [\""},
      {"total dropout, a bit lost", {{Hit::Gone, 12, 1}}, "\"inserted\""},
      {"click, a bit lost", {{Hit::Click, 25, 1}}, "\"inserted\""},
      // Only the lengths of the sample runs show where these are.
      {"total dropout, a bit lost in a pulse of a plain value",
       {{Hit::Gone, 40.2, 1}},
       "\"inserted\""},
      {"short click, a 0 bit read as a 1", {{Hit::Click, 25, 0.5}}, "\"bits\": [\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = Run("decode " + Quoted(Take("take", "", c.damage)));
    ExpectExactOrBad(run, true);
    EXPECT_EQ(Count(run.out, c.mark), 1u) << run.out;
    const CliRun table = RunCli("decode " + Quoted(dir_ / "take.wav"), dir_);
    EXPECT_NE(table.out.find("OK*"), std::string::npos) << table.out;
  }
}

// A fade inside a pilot reads like a sync and data; the block is read again from the sync after
// the pilot's return.
TEST_F(RepairAndMerge, DropoutsInAPilotAreReadPast) {
  for (const double at : {1.0, 2.5, 4.5, 7.0}) {  // the header's pilot, then the screen's
    SCOPED_TRACE(at);
    const CliRun run = Run("decode " + Quoted(Take("take", "", {{Hit::Fade, at, 60}})));
    ExpectExactOrBad(run, true);
    EXPECT_EQ(Count(run.out, "\"repaired_with\": \"the pilot read past a dropout\""), 1u)
        << run.out;
  }
}

// In the last tenth of a second of a pilot only a few dozen of its pulses come back after the
// fade before the sync: enough to read past it.
TEST_F(RepairAndMerge, AFadeAtAPilotsEndIsReadPast) {
  const Bytes tap = CodeTap("pilotdrop ", 700);
  WriteBytes(dir_ / "short.tap", tap);
  const std::string wav = dir_ / "short.wav";
  ASSERT_EQ(Shell("tape2wav " + Quoted(dir_ / "short.tap") + " " + Quoted(wav) + " >/dev/null"), 0);
  ASSERT_TRUE(testing::DamageWav(wav, kRate, {{Hit::Fade, 4.9, 60}}));  // the sync is at 4.99 s
  const CliRun run = Run("decode " + Quoted(wav));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(ReadBytes(dir_ / "out.tap") == tap) << run.out;
  EXPECT_EQ(Count(run.out, "\"repaired_with\": \"the pilot read past a dropout\""), 1u) << run.out;
}

TEST_F(RepairAndMerge, DamageBeyondRepairStaysBad) {
  const CliRun run = Run("decode " + Quoted(Take("gone", "", {{Hit::Gone, 20, 200}})));
  ExpectExactOrBad(run, false);
}

TEST_F(RepairAndMerge, TakesDamagedInDifferentPlacesMergeToTheTape) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::vector<Damage>>> takes;  // sox effects, damage
  };
  const Case cases[] = {
      {"bits lost, and bits flipped in a take 1 % fast",
       {{"", {{Hit::Gone, 15.3, 2}}}, {"speed 1.01", {{Hit::Dip, 12, 3}}}}},
      {"1 % slow and 3 dB down, and 1 % fast",
       {{"speed 0.99 vol -3dB", {{Hit::Dip, 25, 3}}}, {"speed 1.01", {{Hit::Dip, 12, 3}}}}},
      {"three takes",
       {{"", {{Hit::Gone, 15.3, 2}}},
        {"speed 1.01", {{Hit::Dip, 12, 3}}},
        {"speed 0.99 vol -3dB", {{Hit::Dip, 25, 3}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string takes;
    for (size_t t = 0; t < c.takes.size(); ++t) {
      const std::string wav =
          Take("take" + std::to_string(t + 1), c.takes[t].first, c.takes[t].second);
      // Each take alone fails.
      EXPECT_EQ(RunCli("decode " + Quoted(wav), dir_).status, 5) << wav;
      takes += " " + Quoted(wav);
    }
    const CliRun run = Run("merge" + takes);
    ExpectExactOrBad(run, true);
    EXPECT_EQ(Count(run.out, "\"merged_from\": [1, 2"), 1u) << run.out;
  }
}

TEST_F(RepairAndMerge, TakesDamagedAtTheSamePlaceStayBad) {
  const std::string first = Take("first", "", {{Hit::Gone, 20, 200}});
  const std::string second = Take("second", "vol -3dB", {{Hit::Gone, 20, 200}});
  ExpectExactOrBad(Run("merge " + Quoted(first) + " " + Quoted(second)), false);
}

// Wrong commands are refused before anything is decoded or written.
TEST_F(RepairAndMerge, MergeRefusesWhatItCannotDo) {
  const std::string take = Quoted(dir_ / "clean.wav");
  const std::string out = Quoted(dir_ / "out.tap");
  const struct {
    std::string args;
    int status;
    const char* message;
  } cases[] = {
      {"merge " + take + " -o " + out, 1, "at least two takes"},
      {"merge " + take + " " + take, 1, "no output"},
      {"merge " + take + " " + take + " -o " + Quoted(dir_ / "out.p"), 1, ".tzx or .tap"},
      {"merge " + take + " " + Quoted(dir_ / "absent.wav") + " -o " + out, 2, "absent.wav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const CliRun run = RunCli(c.args, dir_);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(ReadBytes(dir_ / "out.tap").empty());
  }
}

}  // namespace
}  // namespace morvandell
