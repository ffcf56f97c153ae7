// Spectrum tapes made here, rendered to sound by fuse-emulator-utils' tape2wav, decoded by
// morvandell-cli: the TAP it writes must equal the source, every block's checksum OK.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/shell.h"
#include "tests/support/spectrum_signal.h"
#include "tests/support/tzx_loads.h"

namespace morvandell {
namespace {

using namespace tool_run;

Bytes Tap(const std::vector<Bytes>& bodies) {
  Bytes tap;
  for (const Bytes& body : bodies) {
    AppendWord(tap, static_cast<uint32_t>(body.size()), 2);
    tap.insert(tap.end(), body.begin(), body.end());
  }
  return tap;
}

// Pilot, two sync and the 0 and 1 bit pulses, in T-states.
struct TzxTimings {
  uint32_t pilot, sync1, sync2, zero, one;
};
constexpr TzxTimings kRomTimings{2168, 667, 735, 855, 1710};
// A turbo loader's: ROM pilot and sync, bits at 0.7 of the ROM's.
constexpr TzxTimings kTurboTimings{2168, 667, 735, 598, 1197};

// A TZX block: 0x10 (standard timings) or, with a pilot count, 0x11 with `timings` and the
// bits its last byte plays.
void AppendTzxBlock(Bytes& tzx, const Bytes& body, int pause_ms, int pilot_pulses = 0,
                    const TzxTimings& timings = kRomTimings, uint8_t last_byte_bits = 8) {
  if (pilot_pulses == 0) {
    tzx.push_back(0x10);
    AppendWord(tzx, pause_ms, 2);
    AppendWord(tzx, static_cast<uint32_t>(body.size()), 2);
  } else {
    tzx.push_back(0x11);
    for (uint32_t t : {timings.pilot, timings.sync1, timings.sync2, timings.zero, timings.one})
      AppendWord(tzx, t, 2);
    AppendWord(tzx, pilot_pulses, 2);
    tzx.push_back(last_byte_bits);
    AppendWord(tzx, pause_ms, 2);
    AppendWord(tzx, static_cast<uint32_t>(body.size()), 3);
  }
  tzx.insert(tzx.end(), body.begin(), body.end());
}

Bytes Payload(size_t size, unsigned seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * seed + i / 7) & 0xFF);
  return bytes;
}

// A data body whose checksum byte is odd or even (its last bit 1 or 0).
Bytes DataWithChecksumParity(size_t size, bool odd) {
  Bytes payload = Payload(size, 13);
  Bytes body = testing::TapBody(0xFF, payload);
  if ((body.back() & 1) != odd) {
    payload.back() ^= 1;
    body = testing::TapBody(0xFF, payload);
  }
  return body;
}

struct Decoded {
  int status;
  Bytes tap;
  std::string json;
};

Decoded DecodeToTap(const ScratchDir& dir, const std::string& wav) {
  const std::string tap = dir / "out.tap";
  const std::string json = dir / "out.json";
  const int status = Shell(std::string(MORVANDELL_CLI) + " decode " + Quoted(wav) + " -o " +
                           Quoted(tap) + " --json >" + Quoted(json));
  const Bytes text = ReadBytes(json);
  return {status, ReadBytes(tap), std::string(text.begin(), text.end())};
}

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// tape2wav's rendering of the image `image` in `dir` to `wav` there; its exit status.
int Render(const ScratchDir& dir, const std::string& image, const std::string& wav,
           int rate = 22050) {
  return Shell("tape2wav -r " + std::to_string(rate) + " " + Quoted(dir / image) + " " +
               Quoted(dir / wav) + " >/dev/null");
}

TEST(SpectrumTape2wav, TapRendersDecodeToTheSameImage) {
  const ScratchDir dir;
  const std::vector<Bytes> bodies = {
      testing::HeaderBody("blocks    ", 300),    DataWithChecksumParity(300, true),
      DataWithChecksumParity(301, false),        {0xFF, 0xFF},  // flag and checksum only
      testing::TapBody(0xFF, Payload(6912, 37)), testing::TapBody(0xFF, Payload(40000, 101)),
  };
  const Bytes tap = Tap(bodies);
  WriteBytes(dir / "source.tap", tap);
  for (const char* rate : {"22050", "44100"}) {
    const std::string wav = dir / (std::string(rate) + ".wav");
    ASSERT_EQ(Shell("tape2wav -r " + std::string(rate) + " " + Quoted(dir / "source.tap") + " " +
                    Quoted(wav) + " >/dev/null"),
              0);
    const Decoded decoded = DecodeToTap(dir, wav);
    EXPECT_EQ(decoded.status, 0) << rate;
    EXPECT_TRUE(decoded.tap == tap) << rate << " Hz: the decoded TAP differs\n" << decoded.json;
    EXPECT_EQ(Count(decoded.json, "\"check\": \"OK\""), bodies.size()) << rate;
  }
}

TEST(SpectrumTape2wav, ShortPilotAndAnAbruptEndDecode) {
  const ScratchDir dir;
  const std::vector<Bytes> bodies = {
      testing::HeaderBody("shortpilot", 500),
      DataWithChecksumParity(500, true),
      DataWithChecksumParity(64, true),
  };
  Bytes tzx{'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
  AppendTzxBlock(tzx, bodies[0], 1000);
  AppendTzxBlock(tzx, bodies[1], 0, 3100);  // a data pilot of 3100 pulses, not 3223
  // tape2wav holds the last level through a pause; after an even pulse count that level is
  // high, a full-scale DC a cassette never carries. Set it low (block 2B), then pause.
  tzx.insert(tzx.end(), {0x2B, 1, 0, 0, 0, 0x00, 0x20});
  AppendWord(tzx, 1000, 2);
  AppendTzxBlock(tzx, bodies[2], 4);  // the recording stops 4 ms after the block
  WriteBytes(dir / "source.tzx", tzx);
  const std::string wav = dir / "tzx.wav";
  ASSERT_EQ(
      Shell("tape2wav -r 22050 " + Quoted(dir / "source.tzx") + " " + Quoted(wav) + " >/dev/null"),
      0);
  const Decoded decoded = DecodeToTap(dir, wav);
  EXPECT_EQ(decoded.status, 0);
  EXPECT_TRUE(decoded.tap == Tap(bodies)) << decoded.json;
  EXPECT_EQ(Count(decoded.json, "\"check\": \"OK\""), bodies.size());
}

// A ROM-speed loader (a header, a data block, a run of zeros) followed by turbo blocks (a
// header, data, a blank screen). One trigger for the whole tape lies above every turbo data
// pulse: each block must read its bits with its own decision.
struct MixedTape {
  std::vector<Bytes> bodies;
  Bytes tzx{'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
};

MixedTape MakeMixedTape() {
  MixedTape tape;
  Bytes blank_screen(6912, 0);
  const auto add = [&tape](const Bytes& body, bool turbo) {
    tape.bodies.push_back(body);
    const int pilot = body.front() < 0x80 ? 8063 : 3223;
    if (turbo)
      AppendTzxBlock(tape.tzx, body, 1000, pilot, kTurboTimings);
    else
      AppendTzxBlock(tape.tzx, body, 1000);
  };
  add(testing::HeaderBody("loader    ", 300), false);
  add(DataWithChecksumParity(300, true), false);
  add(testing::TapBody(0x00, Bytes(40, 0)), false);  // every bit a 0
  add(testing::HeaderBody("turbo     ", 500), true);
  add(testing::TapBody(0xFF, Payload(500, 17)), true);
  add(testing::TapBody(0xFF, blank_screen), true);
  return tape;
}

TEST(SpectrumTape2wav, MixedSpeedTapeDecodesEveryBlockWithItsOwnDecision) {
  const ScratchDir dir;
  const MixedTape tape = MakeMixedTape();
  WriteBytes(dir / "mixed.tzx", tape.tzx);
  for (const char* rate : {"22050", "44100", "48000"}) {
    const std::string wav = dir / (std::string(rate) + ".wav");
    ASSERT_EQ(Shell("tape2wav -r " + std::string(rate) + " " + Quoted(dir / "mixed.tzx") + " " +
                    Quoted(wav) + " >/dev/null"),
              0);
    // A worn head's azimuth error or a cheap recorder: the treble goes.
    for (const char* low_pass : {"", "3000", "8000"}) {
      SCOPED_TRACE(std::string(rate) + " Hz, low-pass " + low_pass);
      std::string input = wav;
      if (*low_pass) {
        input = dir / "low.wav";
        ASSERT_EQ(Shell("sox -V1 " + Quoted(wav) + " " + Quoted(input) + " lowpass " + low_pass),
                  0);
      }
      const Decoded decoded = DecodeToTap(dir, input);
      EXPECT_EQ(decoded.status, 0);
      EXPECT_TRUE(decoded.tap == Tap(tape.bodies)) << decoded.json;
      EXPECT_EQ(Count(decoded.json, "\"check\": \"OK\""), tape.bodies.size());
    }
  }
}

// The trigger the whole tape suggests, set by hand: the ROM blocks (the run of zeros too)
// read right; the turbo blocks read every bit as 0, which an exclusive-or checksum passes, and
// must be BAD, named, and fail the run.
TEST(SpectrumTape2wav, DecisionOutsideTheDataIsBadWhateverTheChecksum) {
  const ScratchDir dir;
  const MixedTape tape = MakeMixedTape();
  WriteBytes(dir / "mixed.tzx", tape.tzx);
  const std::string wav = dir / "mixed.wav";
  ASSERT_EQ(
      Shell("tape2wav -r 22050 " + Quoted(dir / "mixed.tzx") + " " + Quoted(wav) + " >/dev/null"),
      0);
  const std::string json = DecodeToTap(dir, wav).json;
  const size_t at = json.find("\"trigger\": ");
  ASSERT_NE(at, std::string::npos) << json;
  const int trigger = std::stoi(json.substr(at + 11));
  const CliRun run = RunCli("decode " + Quoted(wav) + " -o " + Quoted(dir / "fixed.tap") +
                                " --condition off --trigger " + std::to_string(trigger),
                            dir);
  EXPECT_EQ(run.status, 5) << run.out;
  EXPECT_EQ(Count(run.err, "BAD, suspect: the decision missed the data"), 3u) << run.err;
  EXPECT_EQ(Count(run.out, " OK "), 3u) << run.out;
}

// The "timings" object of every block of a --json listing that has one, field by field.
std::vector<std::map<std::string, int>> TimingsOf(const std::string& json) {
  std::vector<std::map<std::string, int>> all;
  for (size_t at = json.find("\"timings\": {"); at != std::string::npos;
       at = json.find("\"timings\": {", at + 1)) {
    const size_t end = json.find('}', at);
    std::map<std::string, int> fields;
    for (size_t key = json.find('"', at + 12); key < end; key = json.find('"', key + 1)) {
      const size_t key_end = json.find('"', key + 1);
      const std::string name = json.substr(key + 1, key_end - key - 1);
      const std::string value =
          json.substr(key_end + 3, json.find_first_of(",}", key_end) - key_end - 3);
      fields[name] = value == "true" ? 1 : value == "false" ? 0 : std::stoi(value);
      key = json.find_first_of(",}", key_end);
    }
    all.push_back(fields);
  }
  return all;
}

// The turbo blocks go into the TZX with their measured timings (ID 11), the ROM-speed ones as
// standard blocks (ID 10); rendered again, the image gives the same bytes and timings.
TEST(SpectrumTape2wav, TurboBlocksKeepTheirTimingsThroughARoundTrip) {
  const ScratchDir dir;
  const MixedTape tape = MakeMixedTape();
  WriteBytes(dir / "mixed.tzx", tape.tzx);
  ASSERT_EQ(Render(dir, "mixed.tzx", "first.wav"), 0);
  const CliRun first =
      RunCli("decode " + Quoted(dir / "first.wav") + " --json -o " + Quoted(dir / "ours.tzx"), dir);
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(Shell("tzxlist " + Quoted(dir / "ours.tzx") + " >" + Quoted(dir / "list.txt")), 0);
  const Bytes list_bytes = ReadBytes(dir / "list.txt");
  const std::string list(list_bytes.begin(), list_bytes.end());
  EXPECT_EQ(Count(list, "Standard Speed Data"), 3u) << list;
  EXPECT_EQ(Count(list, "Turbo Speed Data"), 3u) << list;

  ASSERT_EQ(Render(dir, "ours.tzx", "second.wav"), 0);
  const Decoded second = DecodeToTap(dir, dir / "second.wav");
  EXPECT_EQ(second.status, 0);
  EXPECT_TRUE(second.tap == Tap(tape.bodies)) << second.json;

  const auto before = TimingsOf(first.out);
  const auto after = TimingsOf(second.json);
  ASSERT_EQ(before.size(), tape.bodies.size()) << first.out;
  ASSERT_EQ(after.size(), before.size()) << second.json;
  for (size_t b = 0; b < before.size(); ++b) {
    SCOPED_TRACE("block " + std::to_string(b));
    EXPECT_EQ(before[b].at("turbo"), b >= 3 ? 1 : 0);
    EXPECT_EQ(after[b].at("turbo"), before[b].at("turbo"));
    // The sync pulses are a few samples long: a sample's rounding is 3 % of them.
    for (const auto& [field, tolerance] : std::map<std::string, double>{
             {"pilot", 0.03}, {"zero", 0.03}, {"one", 0.03}, {"sync1", 0.05}, {"sync2", 0.05}})
      EXPECT_NEAR(after[b].at(field), before[b].at(field), tolerance * before[b].at(field))
          << field;
  }
}

// A block made of a pure tone (block 12), a pulse sequence (13) and pure data (14), as mastering
// tools write custom loaders' blocks: ROM timings, and a loader's own (written back as turbo).
TEST(SpectrumTape2wav, BlocksOfToneSequenceAndPureDataDecode) {
  const struct {
    const char* what;
    TzxTimings timings;
    int pilot_pulses;
    bool turbo;
  } cases[] = {
      {"ROM timings", kRomTimings, 3223, false},
      {"a loader's own", {2000, 600, 700, 640, 1280}, 2400, true},
  };
  const ScratchDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Bytes> bodies = {testing::HeaderBody("parts     ", 700),
                                       testing::TapBody(0xFF, Payload(700, 29))};
    Bytes tzx{'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
    for (const Bytes& body : bodies) {
      tzx.push_back(0x12);
      AppendWord(tzx, c.timings.pilot, 2);
      AppendWord(tzx, body.front() < 0x80 ? 8063 : static_cast<uint32_t>(c.pilot_pulses), 2);
      tzx.insert(tzx.end(), {0x13, 2});
      AppendWord(tzx, c.timings.sync1, 2);
      AppendWord(tzx, c.timings.sync2, 2);
      tzx.push_back(0x14);
      AppendWord(tzx, c.timings.zero, 2);
      AppendWord(tzx, c.timings.one, 2);
      tzx.push_back(8);
      AppendWord(tzx, 1000, 2);
      AppendWord(tzx, static_cast<uint32_t>(body.size()), 3);
      tzx.insert(tzx.end(), body.begin(), body.end());
    }
    WriteBytes(dir / "parts.tzx", tzx);
    ASSERT_EQ(Shell("tape2wav -r 44100 " + Quoted(dir / "parts.tzx") + " " +
                    Quoted(dir / "parts.wav") + " >/dev/null"),
              0);
    const Decoded decoded = DecodeToTap(dir, dir / "parts.wav");
    EXPECT_EQ(decoded.status, 0);
    EXPECT_TRUE(decoded.tap == Tap(bodies)) << decoded.json;
    EXPECT_EQ(Count(decoded.json, "\"check\": \"OK\""), bodies.size());
    for (const auto& timings : TimingsOf(decoded.json)) {
      EXPECT_EQ(timings.at("turbo"), c.turbo ? 1 : 0);
      EXPECT_NEAR(timings.at("pilot"), c.timings.pilot, 0.03 * c.timings.pilot);
      EXPECT_NEAR(timings.at("zero"), c.timings.zero, 0.03 * c.timings.zero);
      EXPECT_NEAR(timings.at("one"), c.timings.one, 0.03 * c.timings.one);
    }
  }
}

// A spoken announcement (bursts of pulses of every length, as a voice crosses the threshold),
// then the end of a SCREEN$ whose start the recording missed (data with no pilot), then a
// header and its data. The two blocks decode; the rest has no verdict and no bytes, and is
// kept as recordings in a TZX, left out of a TAP with a warning, or dropped when asked.
struct IntroTape {
  std::vector<Bytes> bodies;
  Bytes tzx{'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
};

// The level set low (block 2B), then a pause of `ms` (block 20).
void AppendLowThenPause(Bytes& tzx, int ms) {
  tzx.insert(tzx.end(), {0x2B, 1, 0, 0, 0, 0x00, 0x20});
  AppendWord(tzx, static_cast<uint32_t>(ms), 2);
}

IntroTape MakeIntroTape() {
  IntroTape tape;
  const auto low_then_pause = [&tape](int ms) { AppendLowThenPause(tape.tzx, ms); };
  for (uint32_t burst = 0; burst < 6; ++burst) {
    tape.tzx.insert(tape.tzx.end(), {0x13, 200});
    for (uint32_t i = 0; i < 200; ++i)
      AppendWord(tape.tzx, 300 + (i * i * 37 + burst * 911) % 2700, 2);
    low_then_pause(250);
  }
  const Bytes screen_end = Payload(3000, 53);
  tape.tzx.push_back(0x14);
  AppendWord(tape.tzx, kRomTimings.zero, 2);
  AppendWord(tape.tzx, kRomTimings.one, 2);
  tape.tzx.push_back(8);
  AppendWord(tape.tzx, 0, 2);
  AppendWord(tape.tzx, static_cast<uint32_t>(screen_end.size()), 3);
  tape.tzx.insert(tape.tzx.end(), screen_end.begin(), screen_end.end());
  low_then_pause(1000);
  tape.bodies = {testing::HeaderBody("after     ", 400), testing::TapBody(0xFF, Payload(400, 7))};
  for (const Bytes& body : tape.bodies) AppendTzxBlock(tape.tzx, body, 1000);
  return tape;
}

// The ids of the blocks of a TZX this program wrote (text, standard, turbo, recording and pause
// blocks), its minor version, and the T-states of each recording block: of a direct recording,
// its samples times the T-states of one; of a CSW recording at 22050 Hz, its pulses.
struct TzxBlocks {
  int version = 0;
  std::vector<int> ids;
  std::vector<uint64_t> direct_tstates;
  std::vector<uint32_t> csw_pulses;
  std::vector<std::pair<int, Bytes>> turbo;  // each turbo block's used bits and body
};

TzxBlocks BlocksOf(const Bytes& tzx) {
  TzxBlocks blocks;
  std::vector<TzxBlock> walked;
  EXPECT_TRUE(TzxBlocksOf(tzx, walked));
  blocks.version = tzx.at(9);
  for (const TzxBlock& block : walked) {
    blocks.ids.push_back(block.id);
    const size_t at = block.at;
    if (block.id == 0x11) {
      const size_t body = at + 19;
      const size_t end = body + TzxNumber(tzx, at + 16, 3);
      blocks.turbo.emplace_back(tzx.at(at + 13), Bytes(tzx.begin() + body, tzx.begin() + end));
    } else if (block.id == 0x15) {
      const size_t samples = 8 * (TzxNumber(tzx, at + 6, 3) - 1) + tzx.at(at + 5);
      EXPECT_EQ(TzxNumber(tzx, at + 1, 2), 159u);  // a sample at 22050 Hz
      blocks.direct_tstates.push_back(uint64_t{samples} * 159);
    } else if (block.id == 0x18) {
      EXPECT_EQ(TzxNumber(tzx, at + 7, 3), 22050u);
      EXPECT_EQ(tzx.at(at + 10), 1);  // run-length coded
      blocks.csw_pulses.push_back(static_cast<uint32_t>(TzxNumber(tzx, at + 11, 4)));
    }
  }
  return blocks;
}

TEST(SpectrumTape2wav, VoiceIntroAndCutBlockAreKeptAsRecordings) {
  const ScratchDir dir;
  const IntroTape tape = MakeIntroTape();
  WriteBytes(dir / "intro.tzx", tape.tzx);
  ASSERT_EQ(Render(dir, "intro.tzx", "intro.wav"), 0);

  const CliRun tap = RunCli(
      "decode " + Quoted(dir / "intro.wav") + " --json -o " + Quoted(dir / "intro.tap"), dir);
  EXPECT_EQ(tap.status, 0) << tap.err;
  EXPECT_TRUE(ReadBytes(dir / "intro.tap") == Tap(tape.bodies)) << tap.out;
  EXPECT_EQ(Count(tap.out, "\"check\": \"OK\""), 2u);
  EXPECT_EQ(Count(tap.out, "\"check\": \"BAD\""), 0u);
  const size_t recordings = Count(tap.out, "\"type\": \"Recording\"");
  EXPECT_GE(recordings, 2u) << tap.out;  // the voice, the cut block
  EXPECT_EQ(Count(tap.err, "which a TAP cannot hold"), recordings) << tap.err;

  // The cut block alone is 3000 bytes of bits: two pulses a bit, of at least 855 T-states.
  constexpr uint64_t kCutBlockTStates = uint64_t{8} * 3000 * 2 * 855;
  const CliRun kept =
      RunCli("decode " + Quoted(dir / "intro.wav") + " -o " + Quoted(dir / "kept.tzx"), dir);
  EXPECT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(kept.err, "");  // a TZX holds every stretch, in blocks every reader knows
  const TzxBlocks blocks = BlocksOf(ReadBytes(dir / "kept.tzx"));
  EXPECT_EQ(blocks.version, 13);
  EXPECT_EQ(std::count(blocks.ids.begin(), blocks.ids.end(), 0x10), 2);
  ASSERT_EQ(blocks.direct_tstates.size(), recordings);
  uint64_t tstates = 0;
  for (const uint64_t each : blocks.direct_tstates) tstates += each;
  EXPECT_GT(tstates, kCutBlockTStates);
  EXPECT_TRUE(CheckTzxLoads(dir / "kept.tzx", dir));

  // Asked for, they are CSW recordings in a TZX 1.20, with a warning.
  const CliRun csw = RunCli(
      "decode " + Quoted(dir / "intro.wav") + " --undecoded csw -o " + Quoted(dir / "csw.tzx"),
      dir);
  EXPECT_EQ(csw.status, 0) << csw.err;
  EXPECT_NE(csw.err.find("kept as CSW recording blocks (ID 18)"), std::string::npos) << csw.err;
  const TzxBlocks csw_blocks = BlocksOf(ReadBytes(dir / "csw.tzx"));
  EXPECT_EQ(csw_blocks.version, 20);
  EXPECT_TRUE(csw_blocks.direct_tstates.empty());
  ASSERT_EQ(csw_blocks.csw_pulses.size(), recordings);
  uint32_t pulses = 0;
  for (const uint32_t count : csw_blocks.csw_pulses) pulses += count;
  EXPECT_GT(pulses, 2u * 8 * 3000);

  // Dropped, the stretches leave no block; rendered again, the image gives the same blocks.
  const CliRun dropped = RunCli(
      "decode " + Quoted(dir / "intro.wav") + " --undecoded drop -o " + Quoted(dir / "dropped.tzx"),
      dir);
  EXPECT_EQ(dropped.status, 0) << dropped.err;
  const TzxBlocks dropped_blocks = BlocksOf(ReadBytes(dir / "dropped.tzx"));
  EXPECT_TRUE(dropped_blocks.direct_tstates.empty() && dropped_blocks.csw_pulses.empty());
  EXPECT_TRUE(CheckTzxLoads(dir / "dropped.tzx", dir));
}

// Between two blocks, a tone of 0.43 s that is no block, and a click of three pulses: the tone
// is a recording entry, kept in the TZX as a direct recording as long as the tone; the click
// is part of the pause. The TZX lists, renders and decodes again to the same blocks.
TEST(SpectrumTape2wav, AToneBetweenBlocksIsKeptAndAClickJoinsThePause) {
  const ScratchDir dir;
  const std::vector<Bytes> bodies = {testing::HeaderBody("tone      ", 200),
                                     testing::TapBody(0xFF, Payload(200, 11))};
  constexpr uint32_t kTonePulses = 1500;
  constexpr uint32_t kTonePulseTStates = 1000;
  Bytes tzx{'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
  AppendTzxBlock(tzx, bodies[0], 1000);
  tzx.push_back(0x12);  // a pure tone, then the level low and a pause
  AppendWord(tzx, kTonePulseTStates, 2);
  AppendWord(tzx, kTonePulses, 2);
  AppendLowThenPause(tzx, 1000);
  tzx.insert(tzx.end(), {0x13, 3});  // the click
  for (int i = 0; i < 3; ++i) AppendWord(tzx, 700, 2);
  AppendLowThenPause(tzx, 1000);
  AppendTzxBlock(tzx, bodies[1], 1000);
  WriteBytes(dir / "source.tzx", tzx);
  ASSERT_EQ(Render(dir, "source.tzx", "source.wav", 44100), 0);

  const CliRun run = RunCli(
      "decode " + Quoted(dir / "source.wav") + " --json -o " + Quoted(dir / "kept.tzx"), dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Count(run.out, "\"check\": \"OK\""), 2u) << run.out;
  EXPECT_EQ(Count(run.out, "\"type\": \"Recording\""), 1u) << run.out;
  const TzxBlocks blocks = BlocksOf(ReadBytes(dir / "kept.tzx"));
  EXPECT_EQ(blocks.version, 13);
  EXPECT_EQ(blocks.ids, (std::vector<int>{0x30, 0x10, 0x20, 0x15, 0x20, 0x10, 0x20}));
  ASSERT_EQ(blocks.direct_tstates.size(), 1u);
  // The recording holds the stretch's samples as the list gives them, and one low sample after
  // its last pulse: at least the tone.
  const size_t recording = run.out.find("\"type\": \"Recording\"");
  const auto field = [&run, recording](const std::string& name) {
    const size_t at = run.out.find("\"" + name + "\": ", recording) + name.size() + 4;
    return std::stoll(run.out.substr(at));
  };
  const int64_t samples = field("last_sample") - field("first_sample") + 1;
  EXPECT_EQ(blocks.direct_tstates[0], static_cast<uint64_t>(samples + 1) * 159);
  EXPECT_GE(blocks.direct_tstates[0], kTonePulses * kTonePulseTStates);
  EXPECT_TRUE(CheckTzxLoads(dir / "kept.tzx", dir));
}

// A loader's blocks whose last byte plays only some of its bits (the turbo speed block's "used
// bits in the last byte"): the bytes as the tape holds them (the played bits high, the rest 0)
// and the count go into the TZX again, at a loader's own timings and at the ROM's, which only a
// turbo speed block can say; a TAP holds the padded byte and names each block.
TEST(SpectrumTape2wav, APartialLastByteKeepsItsUsedBits) {
  const ScratchDir dir;
  // Every byte's exclusive-or, the partial byte's too, is 0.
  const auto partial = [](Bytes body, uint8_t last) {
    body.back() ^= last;
    body.push_back(last);
    return body;
  };
  const Bytes header = testing::HeaderBody("lastbits  ", 600);
  const Bytes turbo = partial(testing::TapBody(0xFF, Payload(600, 41)), 0xA0);  // 101
  const Bytes rom = partial(testing::TapBody(0xFF, Payload(200, 19)), 0x68);    // 01101
  Bytes tzx{'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
  AppendTzxBlock(tzx, header, 1000);
  AppendTzxBlock(tzx, turbo, 1000, 3223, kTurboTimings, 3);
  AppendTzxBlock(tzx, rom, 1000, 3223, kRomTimings, 5);
  WriteBytes(dir / "source.tzx", tzx);
  ASSERT_EQ(Render(dir, "source.tzx", "source.wav", 44100), 0);
  const CliRun run = RunCli(
      "decode " + Quoted(dir / "source.wav") + " --json -o " + Quoted(dir / "ours.tzx"), dir);
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_EQ(Count(run.out, "\"check\": \"OK\""), 3u) << run.out;
  EXPECT_EQ(Count(run.out, "\"last_byte_bits\": 3"), 1u) << run.out;
  EXPECT_EQ(Count(run.out, "\"last_byte_bits\": 5"), 1u) << run.out;
  const TzxBlocks ours = BlocksOf(ReadBytes(dir / "ours.tzx"));
  EXPECT_EQ(std::count(ours.ids.begin(), ours.ids.end(), 0x10), 1);
  EXPECT_EQ(ours.turbo, (std::vector<std::pair<int, Bytes>>{{3, turbo}, {5, rom}}));
  ASSERT_EQ(Shell("tzxlist " + Quoted(dir / "ours.tzx") + " >" + Quoted(dir / "list.txt")), 0);
  const Bytes list = ReadBytes(dir / "list.txt");
  EXPECT_EQ(Count(std::string(list.begin(), list.end()), "Turbo Speed Data"), 2u);

  // Played again, our image gives the same blocks.
  ASSERT_EQ(Render(dir, "ours.tzx", "again.wav", 44100), 0);
  const CliRun again = RunCli(
      "decode " + Quoted(dir / "again.wav") + " --json -o " + Quoted(dir / "again.tzx"), dir);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(BlocksOf(ReadBytes(dir / "again.tzx")).turbo, ours.turbo);

  const CliRun tap =
      RunCli("decode " + Quoted(dir / "source.wav") + " -o " + Quoted(dir / "ours.tap"), dir);
  EXPECT_EQ(tap.status, 0) << tap.err;
  EXPECT_TRUE(ReadBytes(dir / "ours.tap") == Tap({header, turbo, rom}));
  EXPECT_EQ(Count(tap.err, "which a TAP cannot hold; written as a whole byte"), 2u) << tap.err;
}

}  // namespace
}  // namespace morvandell
