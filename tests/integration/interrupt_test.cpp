// morvandell-cli stopped by a signal in the middle of a decoding: nothing of the run stays behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/long_recording.h"
#include "tests/support/shell.h"

namespace morvandell {
namespace {

using namespace tool_run;
namespace fs = std::filesystem;

// Starts `morvandell-cli decode` with its temporary folder set to `tmp`.
pid_t StartDecode(const std::string& input, const std::string& output, const std::string& tmp) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("TMPDIR", tmp.c_str(), 1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(MORVANDELL_CLI, "morvandell-cli", "decode", input.c_str(), "-o", output.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

bool HoldsAnything(const std::string& folder) {
  return fs::directory_iterator(folder) != fs::directory_iterator();
}

TEST(Interrupt, ASignalRemovesTheBlockFolderAndExitsWith128PlusIt) {
  const ScratchDir dir;
  const std::string input = dir / "long.raw";
  testing::WriteLongRecording(input);
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    const std::string tmp = dir / ("tmp" + std::to_string(signal_number));
    fs::create_directory(tmp);
    const pid_t child = StartDecode(input, dir / "out.tzx", tmp);
    ASSERT_GT(child, 0);
    // The block folder is made once the recording is loaded; the decoding runs after that.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!HoldsAnything(tmp) && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(HoldsAnything(tmp));
    ASSERT_EQ(::kill(child, signal_number), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal_number);
    EXPECT_FALSE(HoldsAnything(tmp));
    EXPECT_FALSE(fs::exists(dir / "out.tzx"));
  }
}

}  // namespace
}  // namespace morvandell
