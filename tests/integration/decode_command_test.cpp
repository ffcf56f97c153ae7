// Runs the built `morvandell-cli decode` on recordings synthesised here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/wav_writer.h"
#include "tests/support/shell.h"
#include "tests/support/spectrum_signal.h"

namespace morvandell {
namespace {

using namespace tool_run;

CliRun Decode(const std::string& args, const ScratchDir& dir) {
  return RunCli("decode " + args, dir);
}

class DecodeCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::SquareTape tape;
    tape.Silence(5000);
    tape.Block(header_);
    first_block_sample_ = tape.samples().size();
    tape.Block(data_);
    while (tape.samples()[first_block_sample_] < 140) ++first_block_sample_;  // its first pulse
    ASSERT_TRUE(Save_Wav(tape.samples(), dir_ / "tape.wav"));
    ASSERT_TRUE(Save_Wav(Bytes(50000, 128), dir_ / "silence.wav"));
  }
  std::string Path(const std::string& name) const { return "'" + (dir_ / name) + "'"; }

  ScratchDir dir_;
  const Bytes header_ = testing::HeaderBody("twoblocks ", 5);
  const Bytes data_ = testing::TapBody(0xFF, {10, 20, 30, 40, 50});
  size_t first_block_sample_ = 0;
};

TEST_F(DecodeCommand, PrintsTheListAndWritesWhatIsAsked) {
  CliRun run = Decode(Path("tape.wav") + " --blocks " + Path("blocks"), dir_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Header of \"twoblocks \"  000019 b.  OK     0:00.226"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Spectrum data bloc.     000007 b.  OK"), std::string::npos) << run.out;
  EXPECT_EQ(ReadBytes(dir_ / "blocks/Block0.bin"), header_);
  EXPECT_EQ(ReadBytes(dir_ / "blocks/Block1.bin"), data_);
  // Into a folder that holds other files: they stay, the block files are replaced.
  WriteBytes(dir_ / "blocks/notes.txt", {'n'});
  WriteBytes(dir_ / "blocks/Block1.bin", {0});
  run = Decode(Path("tape.wav") + " --blocks " + Path("blocks/"), dir_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir_ / "blocks/Block1.bin"), data_);
  EXPECT_EQ(ReadBytes(dir_ / "blocks/notes.txt"), Bytes{'n'});
  EXPECT_EQ(LeftBehind(dir_.path()), std::vector<std::string>());

  // A single block: the range of the second block alone, written as raw bytes.
  const std::string range =
      std::to_string(first_block_sample_ - 100) + ":" + std::to_string(first_block_sample_ + 60000);
  run = Decode(Path("tape.wav") + " --range " + range + " -o " + Path("one.bin") + " --json", dir_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir_ / "one.bin"), data_);
  EXPECT_NE(run.out.find("\"first_sample\": " + std::to_string(first_block_sample_)),
            std::string::npos)
      << run.out;

  run = Decode(Path("tape.wav") + " --trigger 1800 --ignore 0 -o " + Path("two.tap"), dir_);
  EXPECT_EQ(run.status, 0) << run.err;
  Bytes tap{19, 0};
  tap.insert(tap.end(), header_.begin(), header_.end());
  tap.insert(tap.end(), {7, 0});
  tap.insert(tap.end(), data_.begin(), data_.end());
  EXPECT_EQ(ReadBytes(dir_ / "two.tap"), tap);
}

// A minute of hiss just over the silence threshold ahead of the tape: its one- and two-sample
// pulses outnumber the tape's bits and form a pair of bands of their own, which must not be
// taken for the short and long pulses.
TEST_F(DecodeCommand, HissAheadOfAShortTapeDoesNotSetTheLevels) {
  Bytes samples = testing::Hiss(60 * 22050);
  testing::SquareTape tape;
  tape.Block(header_);
  tape.Block(data_);
  samples.insert(samples.end(), tape.samples().begin(), tape.samples().end());
  ASSERT_TRUE(Save_Wav(samples, dir_ / "hiss.wav"));

  const CliRun run = Decode(Path("hiss.wav") + " --blocks " + Path("hissblocks"), dir_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Header of \"twoblocks \""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Spectrum data bloc.     000007 b.  OK"), std::string::npos) << run.out;
}

// A recording whose band limit weakens the short pulse after each long one to two samples over
// the threshold: those pulses lie under the usual ignore level, yet they are bits.
TEST_F(DecodeCommand, WeakenedShortPulsesAreNotIgnored) {
  testing::SquareTape tape;
  tape.Silence(5000);
  tape.Block(header_);
  tape.Block(data_);
  Bytes samples = tape.samples();
  testing::WeakenShortPulsesAfterLongOnes(samples);
  ASSERT_TRUE(Save_Wav(samples, dir_ / "weakened.wav"));

  const CliRun run = Decode(Path("weakened.wav"), dir_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Header of \"twoblocks \"  000019 b.  OK"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Spectrum data bloc.     000007 b.  OK"), std::string::npos) << run.out;
}

// Hiss over the whole tape, well under the signal but over the threshold 140: at 140 the
// silences vanish; the automatic threshold rises over the hiss and every block decodes.
TEST_F(DecodeCommand, AutomaticThresholdKeepsTheSilencesUnderHiss) {
  testing::SquareTape tape;
  tape.Silence(22050);
  tape.Block(header_);
  tape.Block(data_);
  Bytes samples = tape.samples();
  const Bytes hiss = testing::Hiss(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<uint8_t>(std::clamp(samples[i] + hiss[i] - 128, 0, 255));
  ASSERT_TRUE(Save_Wav(samples, dir_ / "hissy.wav"));

  const CliRun run = Decode(Path("hissy.wav") + " --blocks " + Path("hissy"), dir_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir_ / "hissy/Block0.bin"), header_) << run.out;
  EXPECT_EQ(ReadBytes(dir_ / "hissy/Block1.bin"), data_) << run.out;
  // At 140 the hiss joins the whole tape into one stretch: neither block comes out (but from
  // a conditioned copy, which chooses its own threshold).
  const CliRun at140 = Decode(Path("hissy.wav") + " --threshold 140 --condition off", dir_);
  EXPECT_EQ(at140.out.find("Header of"), std::string::npos) << at140.out;
  EXPECT_EQ(at140.out.find("OK"), std::string::npos) << at140.out;
}

// A bad block must not pass unnoticed: each one is named on stderr and the run ends with 5,
// after writing what was asked. A name's control characters are shown escaped.
TEST_F(DecodeCommand, BadBlocksAreWarnedOfAndSetTheExitStatus) {
  Bytes bad = testing::TapBody(0xFF, {1, 2, 3});
  bad.back() ^= 0x40;
  testing::SquareTape tape;
  tape.Silence(5000);
  tape.Block(testing::HeaderBody("ab\x1b[2Jcdef", 3));
  tape.Block(bad);
  ASSERT_TRUE(Save_Wav(tape.samples(), dir_ / "bad.wav"));

  const CliRun run = Decode(Path("bad.wav") + " -o " + Path("bad.tap"), dir_);
  EXPECT_EQ(run.status, 5) << run.err;
  EXPECT_NE(run.out.find("Header of \"ab\\x1b[2Jcdef\""), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("DTA1 starting at 0:"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("checksum BAD"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("DTA0"), std::string::npos) << run.err;
  EXPECT_FALSE(ReadBytes(dir_ / "bad.tap").empty());
}

// A block whose checksum holds but that no real tape holds (a data block of another length
// than its header announced) is BAD all the same: warned of with the reason, the reason in the
// JSON, and the run ends with 5.
TEST_F(DecodeCommand, ADoubtedBlockIsBadWhateverItsChecksum) {
  testing::SquareTape tape;
  tape.Silence(5000);
  tape.Block(testing::HeaderBody("doubted   ", 300));
  tape.Block(testing::TapBody(0xFF, Bytes(250, 0x5A)));
  ASSERT_TRUE(Save_Wav(tape.samples(), dir_ / "doubted.wav"));

  const CliRun run = Decode(Path("doubted.wav") + " --json", dir_);
  EXPECT_EQ(run.status, 5) << run.err;
  EXPECT_NE(run.err.find("DTA1 starting at 0:"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("BAD, suspect: length differs from its header: 300 announced, 250 read"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("\"doubt\": \"length differs from its header"), std::string::npos)
      << run.out;
  EXPECT_EQ(run.err.find("DTA0"), std::string::npos) << run.err;
}

// Sound under the automatic threshold: a quieter program dubbed after a louder one is decoded
// (status 0); a tone in a silence, read as no block, is a recording entry warned of (status 5).
TEST_F(DecodeCommand, SoundUnderTheThresholdIsDecodedOrWarnedOf) {
  const Bytes quiet_header = testing::HeaderBody("quieter   ", 3);
  const Bytes quiet_data = testing::TapBody(0xFF, {7, 8, 9});
  Bytes two = testing::DubbedProgram(header_, data_, 1, 1, 7);
  const Bytes quiet = testing::DubbedProgram(quiet_header, quiet_data, -0.562, 0.99, 9);
  two.insert(two.end(), quiet.begin(), quiet.end());
  ASSERT_TRUE(Save_Wav(two, dir_ / "two.wav"));
  Bytes toned = testing::DubbedProgram(header_, data_, 1, 1, 7);
  for (size_t i = 0; i < 2 * 22050; ++i)
    toned.push_back(static_cast<uint8_t>(128 + ((i / 11) % 2 ? 50 : -50)));
  toned.resize(toned.size() + 22050, 128);
  ASSERT_TRUE(Save_Wav(toned, dir_ / "toned.wav"));

  CliRun run = Decode(Path("two.wav") + " --blocks " + Path("two"), dir_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir_ / "two/Block2.bin"), quiet_header) << run.out;
  EXPECT_EQ(ReadBytes(dir_ / "two/Block3.bin"), quiet_data) << run.out;

  run = Decode(Path("toned.wav") + " -o " + Path("toned.tzx"), dir_);
  EXPECT_EQ(run.status, 5) << run.err;
  EXPECT_NE(run.out.find("Recording"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("DTA2 (samples "), std::string::npos) << run.err;
  EXPECT_FALSE(ReadBytes(dir_ / "toned.tzx").empty());
}

TEST_F(DecodeCommand, ExitStatusTellsWhatWentWrong) {
  const struct {
    std::string args;
    int status;
    const char* message;
  } cases[] = {
      {"", 1, "no input file"},
      {Path("tape.wav") + " --bogus 1", 1, "unknown option --bogus"},
      {Path("tape.wav") + " --threshold 256", 1, "0 to 255"},
      {Path("tape.wav") + " --byte-start 8", 1, "0 to 7"},
      {Path("tape.wav") + " --trigger lots", 1, "whole number or auto"},
      {Path("tape.wav") + " --range 9:3", 1, "A:B"},
      {Path("tape.wav") + " --range 1:99999999", 1, "beyond the last sample"},
      {Path("tape.wav") + " --family c64", 1, "family c64"},
      {Path("tape.wav") + " -o x.wav", 1, ".tzx, .tap, .cdt, .p, .k7 or .bin"},
      {Path("tape.wav") + " -o " + Path("x.bin"), 1, "2 were decoded"},
      {Path("missing.wav"), 2, "missing.wav"},
      {Path("silence.wav"), 3, "trigger level"},
      {Path("silence.wav") + " --trigger 1000", 3, "no data block"},
      {Path("tape.wav") + " -o " + Path("no/such/dir/x.tap"), 4, "x.tap"},
  };
  for (const auto& c : cases) {
    const CliRun run = Decode(c.args, dir_);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
  }
}

// A run that decodes nothing writes nothing: an image made earlier under the same name stays.
TEST_F(DecodeCommand, NothingDecodedLeavesTheOldImage) {
  const Bytes old_image{'Z', 'X', 'T', 'a', 'p', 'e', '!'};
  for (const char* name : {"old.tzx", "old.tap"}) {
    WriteBytes(dir_ / name, old_image);
    const CliRun run = Decode(Path("silence.wav") + " --trigger 1000 -o " + Path(name), dir_);
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(ReadBytes(dir_ / name), old_image) << name;
  }
}

TEST_F(DecodeCommand, ListEditsChangeTheListAndTheImages) {
  // The header's checksum byte is the header body's last byte; the TAP frames it with its length.
  const auto tap_block = [](const Bytes& body) {
    Bytes block{static_cast<uint8_t>(body.size()), 0x00};
    block.insert(block.end(), body.begin(), body.end());
    return block;
  };
  CliRun run = Decode(Path("tape.wav") + " --delete DTA1 -o " + Path("header.tap"), dir_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir_ / "header.tap"), tap_block(header_));

  // The inverted block is checked again: its checksum no longer holds, which the run reports.
  run = Decode(Path("tape.wav") + " --invert DTA1 --blocks " + Path("inverted"), dir_);
  EXPECT_EQ(run.status, 5) << run.err;
  EXPECT_NE(run.err.find("DTA1 starting at"), std::string::npos) << run.err;
  Bytes inverted = data_;
  for (uint8_t& byte : inverted) byte = static_cast<uint8_t>(255 - byte);
  EXPECT_EQ(ReadBytes(dir_ / "inverted/Block1.bin"), inverted);

  run = Decode(Path("tape.wav") + " --set-pause SIL3:2500 --silence-after DTA0 --json", dir_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"key\": \"SIL6\", \"type\": \"Silence:\", \"codes\": \"3, s.\""),
            std::string::npos)
      << run.out;
  EXPECT_NE(
      run.out.find("\"codes\": \"2.5 s.\", \"name\": \"\", \"length\": \"\", \"tag\": \"2500\""),
      std::string::npos)
      << run.out;

  const struct {
    const char* edit;
    const char* message;
  } refused[] = {
      {"--delete DTA9", "DTA9"},
      {"--set-pause DTA0:5", "DTA0"},
      {"--set-pause SIL3:65536", "--set-pause"},
      {"--set-pause SIL3:-5", "--set-pause"},
      {"--invert SIL3", "SIL3"},
  };
  for (const auto& c : refused) {
    run = Decode(Path("tape.wav") + " " + c.edit + " -o " + Path("refused.tzx"), dir_);
    EXPECT_EQ(run.status, 1) << c.edit;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.edit << ": " << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "refused.tzx"));
}

}  // namespace
}  // namespace morvandell
