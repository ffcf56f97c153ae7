// Runs the built morvandell-cli on files written here.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "audio/wav_writer.h"
#include "tests/support/shell.h"

namespace morvandell {
namespace {

using namespace tool_run;

TEST(InfoCommand, PrintsStatusAndSampleCountOrFails) {
  const ScratchDir dir;
  // 22050 × 45 + 7000 = 999250 samples of level 128. Whole seconds are printed, so "00:45mn", and
  // 22050 × 8 bits gives the printed "176400".
  ASSERT_TRUE(Save_Wav(std::vector<uint8_t>(22050 * 45 + 7000, 128), dir / "tape.wav"));
  // The .raw file is reported as raw 8-bit mono at 22050 Hz, its four bytes counted as four
  // samples.
  WriteBytes(dir / "tape.raw", {1, 2, 3, 4});
  WriteBytes(dir / "junk.wav", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'});

  CliRun run = RunCli("info '" + (dir / "tape.wav") + "'", dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Info: 22050Hz - mono - 8 bits - 00:45mn / 176400Kbps.\n999250\n");

  run = RunCli("info '" + (dir / "tape.raw") + "'", dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Info: (Raw file)22050Hz - mono - 8 bits.\n4\n");

  // The headerless junk.wav and a missing file must both give status 2, print nothing on stdout,
  // and name the path in the error.
  for (const std::string& bad : {dir / "junk.wav", dir / "missing.wav"}) {
    run = RunCli("info '" + bad + "'", dir);
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(bad), std::string::npos) << run.err;
  }

  // No file or two files is a usage error, status 1.
  for (const char* usage : {"info", "info a b"}) {
    run = RunCli(usage, dir);
    EXPECT_EQ(run.status, 1) << usage;
    EXPECT_NE(run.err.find("usage"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace morvandell
