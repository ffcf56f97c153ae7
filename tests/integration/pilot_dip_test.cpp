// Dips of the level inside pilots, as a worn tape has them: to a fifth of the level or less,
// for a few to some fifty milliseconds, early, midway or late in a pilot. The pilot is read
// through: its block decodes with its exact bytes and no junk block comes out of the dip.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/wav_writer.h"
#include "tests/support/shell.h"
#include "tests/support/spectrum_signal.h"
#include "tests/support/wav_damage.h"

namespace morvandell {
namespace {

using namespace tool_run;

constexpr size_t kRate = 22050;

// The T-states of a loader's half waves.
struct Timing {
  int pilot, sync1, sync2, zero, one;
};
constexpr Timing kRom{2168, 667, 735, 855, 1710};
constexpr Timing kTurbo{1800, 550, 600, 500, 1000};  // a shorter pilot, bits at 0.28 and 0.55

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

Bytes Payload(size_t length, uint8_t tail) {
  Bytes payload(length);
  for (size_t i = 0; i < length; ++i) payload[i] = static_cast<uint8_t>(i * 37 + i / 5);
  std::fill(payload.end() - 16, payload.end(), tail);  // a run of one bit before the gap
  return payload;
}

// A tape rendered block by block, with the TAP image it holds and where each pilot lies.
struct Tape {
  testing::SquareTape square;
  Bytes tap;
  std::vector<std::pair<size_t, size_t>> pilots;  // first sample, end

  Tape() { square.Silence(5000); }
  void Block(const Timing& t, const Bytes& body, size_t pause) {
    const size_t first = square.samples().size();
    const int half_waves =
        body[0] < 0x80 ? testing::kHeaderPilotHalfWaves : testing::kDataPilotHalfWaves;
    for (int i = 0; i < half_waves; ++i) square.HalfWave(t.pilot);
    pilots.emplace_back(first, square.samples().size());
    square.HalfWave(t.sync1);
    square.HalfWave(t.sync2);
    for (uint8_t byte : body)
      for (int bit = 7; bit >= 0; --bit) {
        const int width = (byte >> bit) & 1 ? t.one : t.zero;
        square.HalfWave(width);
        square.HalfWave(width);
      }
    square.Silence(pause);
    AppendWord(tap, static_cast<uint32_t>(body.size()), 2);
    tap.insert(tap.end(), body.begin(), body.end());
  }
  // A header and its data block of 300 bytes whose last bytes are `tail`.
  void File(const Timing& t, const char (&name)[11], uint8_t tail, size_t pause) {
    Block(t, testing::HeaderBody(name, 300), kRate);
    Block(t, testing::TapBody(0xFF, Payload(300, tail)), pause);
  }
};

class PilotDip : public ::testing::Test {
 protected:
  // Decodes `samples`: the tape written must be `tap` exactly, with one entry a block and
  // no other apart from silences.
  void ExpectExact(const Bytes& samples, const Bytes& tap, size_t blocks) {
    ASSERT_TRUE(Save_Wav(samples, dir_ / "tape.wav"));
    std::remove((dir_ / "out.tap").c_str());
    const CliRun run = RunCli(
        "decode " + Quoted(dir_ / "tape.wav") + " -o " + Quoted(dir_ / "out.tap") + " --json",
        dir_);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ReadBytes(dir_ / "out.tap") == tap) << run.out;
    EXPECT_EQ(Count(run.out, "\"key\": \"DTA"), blocks) << run.out;
    EXPECT_EQ(Count(run.out, "\"check\": \"BAD\""), 0u) << run.out;
  }

  const ScratchDir dir_;
};

// Each case dips both pilots of a tape (the header's and the data's) at the same place.
TEST_F(PilotDip, DipsInsidePilotsAreReadThrough) {
  struct Loader {
    const char* name;
    Timing timing;
  };
  for (const Loader& loader : {Loader{"ROM", kRom}, Loader{"turbo", kTurbo}}) {
    Tape tape;
    tape.File(loader.timing, "pilotdip  ", 0x5A, kRate);
    for (const double share : {0.0, 0.05, 0.1, 0.15, 0.2})
      for (const double ms : {3.0, 10.0, 30.0, 55.0})
        for (const double at : {0.05, 0.5, 0.95}) {
          SCOPED_TRACE(std::string(loader.name) + ": to " + std::to_string(share) + " for " +
                       std::to_string(ms) + " ms at " + std::to_string(at) + " of the pilot");
          Bytes samples = tape.square.samples();
          for (const auto& [first, end] : tape.pilots)
            testing::DipLevel(samples, first + static_cast<size_t>(at * double(end - first)),
                              static_cast<size_t>(ms * kRate / 1000), share);
          ExpectExact(samples, tape.tap, 2);
        }
  }
}

// A gap between blocks is no dip, however short: a block's data ends before it, even when its
// last bytes are one bit over and over.
TEST_F(PilotDip, ShortGapsBetweenBlocksStay) {
  for (const double ms : {40.0, 100.0, 300.0}) {
    SCOPED_TRACE(std::to_string(ms) + " ms between blocks");
    const auto gap = static_cast<size_t>(ms * kRate / 1000);
    Tape tape;
    tape.File(kRom, "ones      ", 0xFF, gap);
    tape.File(kRom, "zeros     ", 0x00, gap);
    tape.File(kTurbo, "turbo     ", 0xFF, kRate);
    ExpectExact(tape.square.samples(), tape.tap, 6);
  }
}

}  // namespace
}  // namespace morvandell
