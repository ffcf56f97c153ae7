// morvandell-cli decode never writes an output over one of its inputs or over another output of
// the same run (a shell glob in the wrong place does that easily): it refuses before it starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/wav_writer.h"
#include "tests/support/shell.h"
#include "tests/support/spectrum_signal.h"

namespace morvandell {
namespace {

using namespace tool_run;
namespace fs = std::filesystem;

TEST(OutputOverwrite, AnOutputThatIsAnInputOrAnImageIsRefusedBeforeTheRun) {
  const ScratchDir dir;
  testing::SquareTape tape;
  tape.Silence(5000);
  tape.Block(testing::HeaderBody("overwrite ", 5));
  ASSERT_TRUE(Save_Wav(tape.samples(), dir / "a.wav"));
  fs::create_directories(dir / "in");
  fs::create_directories(dir / "blocks");
  for (const char* name : {"in/a.wav", "in/b.wav", "blocks/Block1.bin"})
    fs::copy_file(dir / "a.wav", dir / name);
  fs::create_hard_link(dir / "a.wav", dir / "alias.tap");
  fs::create_symlink(dir / "in/b.wav", dir / "link.json");
  const std::string batch = "decode " + Quoted(dir / "in") + " --out-dir " + Quoted(dir / "out");
  const struct {
    std::string args;
    std::string output;  // as the message names them
    std::string other;
  } cases[] = {
      {batch + " --report " + Quoted(dir / "in/a.wav"), "--report '" + (dir / "in/a.wav"),
       "the input '" + (dir / "in/a.wav")},
      {batch + " --report " + Quoted(dir / "out/b.tzx"), "--report '" + (dir / "out/b.tzx"),
       "the image '" + (dir / "out/b.tzx")},
      // Another name of the same file: a link.
      {batch + " --report " + Quoted(dir / "link.json"), "--report '" + (dir / "link.json"),
       "the input '" + (dir / "in/b.wav")},
      {"decode " + Quoted(dir / "a.wav") + " -o " + Quoted(dir / "alias.tap"),
       "-o '" + (dir / "alias.tap"), "the input '" + (dir / "a.wav")},
      {"decode " + Quoted(dir / "blocks/Block1.bin") + " --blocks " + Quoted(dir / "blocks"),
       "--blocks '" + (dir / "blocks/Block1.bin"), "the input '" + (dir / "blocks/Block1.bin")},
  };
  const Bytes recording = ReadBytes(dir / "a.wav");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const CliRun run = RunCli(c.args, dir);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(c.output + "' would replace " + c.other + "'"), std::string::npos)
        << run.err;
    for (const char* name : {"a.wav", "in/a.wav", "in/b.wav", "blocks/Block1.bin"})
      EXPECT_EQ(ReadBytes(dir / name), recording) << name;
    EXPECT_FALSE(fs::exists(dir / "out")) << "the run started";
    EXPECT_EQ(LeftBehind(dir.path()), std::vector<std::string>());
  }
}

}  // namespace
}  // namespace morvandell
