// Runs the built `morvandell-cli check` on small beep-coded recordings written here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/wav_writer.h"
#include "tests/support/shell.h"
#include "tests/unit/editing/beep_signal.h"

namespace morvandell {
namespace {

using tool_run::CliRun;
using tool_run::RunCli;

// bad.wav differs from clean.wav only in the second value, 8 instead of 9. fours.wav holds two
// values.
class CheckCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Save_Wav(testing::BeepSignal({4, 9, 4, 4, 9}), dir_ / "clean.wav"));
    ASSERT_TRUE(Save_Wav(testing::BeepSignal({4, 8, 4, 4, 9}), dir_ / "bad.wav"));
    ASSERT_TRUE(Save_Wav(testing::BeepSignal({4, 4}), dir_ / "fours.wav"));
  }
  CliRun Check(const std::string& file, const std::string& options) {
    // The file path is single-quoted for the shell, and dir_ is the working folder.
    return RunCli("check '" + (dir_ / file) + "' " + options, dir_);
  }

  audio_test::ScratchDir dir_;
};

// Status 0 goes with "Beeps Ok." or no output, and 3 with a reported fault. On bad.wav, --range
// 143:295 leaves out the fault at sample 83, so it passes. --tag prints one start:end span per
// fault instead of a message.
TEST_F(CheckCommand, PrintsWhatTheWindowShows) {
  const struct {
    const char* file;
    const char* options;
    int status;
    const char* out;
  } cases[] = {
      {"clean.wav", "", 0, "Beeps Ok.\n"},
      {"bad.wav", "", 3, "Error:8 Beeps  at sample 83\n"},
      {"clean.wav", "--beeps 4,8 --threshold 127", 3, "Error:9 Beeps  at sample 83\n"},
      {"clean.wav", "--gap 30", 3, "Error:20 Beeps  at sample 0\n"},
      {"bad.wav", "--range 143:295", 0, "Beeps Ok.\n"},
      {"clean.wav", "--tag", 3, "298:299\n"},  // the burst cut off by the end counts 20
      {"bad.wav", "--tag", 3, "83:143\n294:295\n"},
      {"fours.wav", "--tag --beeps 4,20", 0, ""},
  };
  for (const auto& c : cases) {
    const CliRun run = Check(c.file, c.options);
    EXPECT_EQ(run.status, c.status) << c.file << " " << c.options << "\n" << run.err;
    EXPECT_EQ(run.out, c.out) << c.file << " " << c.options;
  }
}

// Refused options end with 1, and an input that cannot be opened ends with 2. Each case's message
// is looked for on stderr.
TEST_F(CheckCommand, RefusesWhatItCannotCheck) {
  const struct {
    std::string file;
    const char* options;
    int status;
    const char* message;
  } cases[] = {
      {"clean.wav", "--gap 0", 1, "--gap"},
      {"clean.wav", "--gap ?S?", 1, "--gap"},
      {"clean.wav", "--beeps 4", 1, "B0,B1"},
      {"clean.wav", "--threshold 256", 1, "0 to 255"},
      {"clean.wav", "--range 1:300", 1, "beyond the last sample"},
      {"clean.wav", "--tag --range 1:200", 1, "whole recording"},
      {"missing.wav", "", 2, "missing.wav"},
  };
  for (const auto& c : cases) {
    const CliRun run = Check(c.file, c.options);
    EXPECT_EQ(run.status, c.status) << c.options << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.options << "\n" << run.err;
  }
  // check with no file is a usage error.
  EXPECT_EQ(RunCli("check", dir_).status, 1);
}

}  // namespace
}  // namespace morvandell
