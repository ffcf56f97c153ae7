// The morvandell window stopped by a signal while it loads a long recording: it ends within a
// few seconds, the ordinary way, and its block folder goes with it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/long_recording.h"

namespace morvandell {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Starts the window offscreen on `input`, with its temporary folder set to `tmp`.
pid_t StartWindow(const std::string& input, const std::string& tmp) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("TMPDIR", tmp.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(MORVANDELL_WINDOW, "morvandell", input.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

// Resident memory of a process in kB, 0 once it is gone.
long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string field;
  long kb = 0;
  while (status >> field)
    if (field == "VmRSS:" && status >> kb) return kb;
  return 0;
}

bool HoldsBlockFolder(const std::string& tmp) {
  for (const fs::directory_entry& entry : fs::directory_iterator(tmp))
    if (entry.path().filename().string().starts_with("morvandell-blocks-")) return true;
  return false;
}

TEST(WindowSignal, TermDuringALoadEndsTheProgramAndRemovesTheBlockFolder) {
  const audio_test::ScratchDir dir;
  const std::string input = dir / "long.raw";
  testing::WriteLongRecording(input);
  const std::string tmp = dir / "tmp";
  fs::create_directory(tmp);
  const pid_t child = StartWindow(input, tmp);
  ASSERT_GT(child, 0);
  // The load is under way once the samples fill memory; it takes a second or two.
  constexpr long kLoadingKb = 50'000;
  const auto give_up = Clock::now() + std::chrono::seconds(60);
  while (ResidentKb(child) < kLoadingKb && Clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(HoldsBlockFolder(tmp));
  ASSERT_EQ(::kill(child, SIGTERM), 0);

  int status = 0;
  pid_t ended = 0;
  // The window quits once the load returns: a second or two, more on a busy machine.
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (ended == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    FAIL() << "the window was still running 20 s after SIGTERM";
  }
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_FALSE(HoldsBlockFolder(tmp));
}

}  // namespace
}  // namespace morvandell
