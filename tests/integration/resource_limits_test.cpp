// morvandell-cli under the limits a hostile or crowded system sets: too little memory, a
// file-size limit, and output into a pipe that nobody reads. Each run must end with its
// documented status and message, write what it can, and leave no temporary file or block folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/wav_writer.h"
#include "tests/support/long_recording.h"
#include "tests/support/shell.h"
#include "tests/support/spectrum_signal.h"
#include "tests/support/tzx_loads.h"

namespace morvandell {
namespace {

using namespace tool_run;
namespace fs = std::filesystem;

// Four blocks of 300 bytes: each block file is below 512 bytes, the image above.
Bytes FourBlockTape() {
  testing::SquareTape tape;
  tape.Silence(5000);
  for (uint8_t n = 0; n < 4; ++n) tape.Block(testing::TapBody(0xFF, Bytes(298, n)), 5000);
  return tape.samples();
}

class ResourceLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "tmp");
    ASSERT_TRUE(Save_Wav(FourBlockTape(), dir_ / "tape.wav"));
    ASSERT_TRUE(Save_Wav(FourBlockTape(), dir_ / "tape2.wav"));
    // Noise, so that the picture's PNG passes 512 bytes however well it packs.
    Bytes screen(6912);
    uint32_t noise = 1;
    for (uint8_t& byte : screen)
      byte = static_cast<uint8_t>((noise = noise * 1103515245 + 12345) >> 16);
    WriteBytes(dir_ / "screen.bin", screen);
  }
  std::string Path(const std::string& name) const { return Quoted(dir_ / name); }
  // Block folders go to a temporary folder of the test's own, to be checked afterwards.
  std::string Environment() const { return "export TMPDIR=" + Path("tmp") + ";"; }
  void ExpectNothingLeftBehind() { EXPECT_EQ(LeftBehind(dir_.path()), std::vector<std::string>()); }

  ScratchDir dir_;
};

TEST_F(ResourceLimits, MemoryAndFileSizeLimitsFailOneOutputAndClean) {
  testing::WriteLongRecording(dir_ / "long.raw");
  const struct {
    const char* limit;  // shell text before the run
    std::string args;
    int status;
    std::string message;
    std::vector<const char*> written;
    std::vector<const char*> not_written;
  } cases[] = {
      // The long recording's pulses do not fit; the recordings after it are still decoded.
      {"ulimit -v 200000;",
       "decode " + Path("tape.wav") + " " + Path("long.raw") + " " + Path("tape2.wav") +
           " --out-dir " + Path("out") + " --report " + Path("report.json") + " -j 1",
       2,
       "not enough memory to decode '" + (dir_ / "long.raw") + "'",
       {"out/tape.tzx", "out/tape2.tzx", "report.json"},
       {"out/long.tzx"}},
      // ulimit -f counts 512-byte blocks: the image passes it, each block file does not.
      {"ulimit -f 1;",
       "decode " + Path("tape.wav") + " -o " + Path("img.tzx"),
       4,
       "Cannot write '" + (dir_ / "img.tzx") + "': File too large",
       {},
       {"img.tzx"}},
      {"ulimit -f 1;",
       "decode " + Path("tape.wav") + " --out-dir " + Path("out"),
       4,
       "File too large",
       {},
       {"out/tape.tzx"}},
      {"ulimit -f 1;",
       "edit " + Path("tape.wav") + " -o " + Path("edited.wav"),
       4,
       "File too large",
       {},
       {"edited.wav"}},
      {"ulimit -f 1;",
       "view " + Path("screen.bin") + " --screen " + Path("screen.png"),
       4,
       "File too large",
       {},
       {"screen.png"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.limit) + " " + c.args);
    std::error_code ignored;
    fs::remove_all(dir_ / "out", ignored);
    const CliRun run = RunCli(c.args, dir_, Environment() + c.limit);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    for (const char* name : c.written) EXPECT_TRUE(fs::exists(dir_ / name)) << name;
    for (const std::string name : c.written)
      if (name.ends_with(".tzx")) EXPECT_TRUE(CheckTzxLoads(dir_ / name, dir_));
    for (const char* name : c.not_written) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
    ExpectNothingLeftBehind();
  }
}

// Runs morvandell-cli with stdout, and stderr too when `both`, on a pipe whose reading end is
// already closed: every write to it fails with EPIPE. Returns the exit status, or -1 when the
// process did not exit (a signal ended it).
int RunIntoClosedPipe(const std::vector<std::string>& args, bool both, const std::string& tmp,
                      const std::string& err_file) {
  int ends[2];
  if (::pipe(ends) != 0) return -2;
  ::close(ends[0]);
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("TMPDIR", tmp.c_str(), 1);
    ::dup2(ends[1], 1);
    const int err = both ? ends[1] : ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(err, 2);
    std::vector<char*> argv{const_cast<char*>("morvandell-cli")};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(MORVANDELL_CLI, argv.data());
    ::_exit(127);
  }
  ::close(ends[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ResourceLimits, AClosedPipeStillGetsEveryFileWritten) {
  const struct {
    std::vector<std::string> args;
    bool stderr_too;
    std::vector<const char*> written;
  } cases[] = {
      {{"decode", dir_ / "tape.wav", "--json", "-o", dir_ / "x.tzx"}, false, {"x.tzx"}},
      // As `2>&1 | head -1`: the progress lines meet the closed pipe first.
      {{"decode", dir_ / "tape.wav", dir_ / "tape2.wav", "--out-dir", dir_ / "out", "-j", "1",
        "--report", dir_ / "report.json"},
       true,
       {"out/tape.tzx", "out/tape2.tzx", "report.json"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1] + (c.stderr_too ? " with stderr" : ""));
    const std::string err_file = dir_ / "stderr";
    EXPECT_EQ(RunIntoClosedPipe(c.args, c.stderr_too, dir_ / "tmp", err_file), 4);
    if (!c.stderr_too) {
      const Bytes err = ReadBytes(err_file);
      EXPECT_NE(std::string(err.begin(), err.end()).find("cannot write to standard output"),
                std::string::npos);
    }
    for (const char* name : c.written) EXPECT_TRUE(fs::exists(dir_ / name)) << name;
    ExpectNothingLeftBehind();
  }
}

}  // namespace
}  // namespace morvandell
