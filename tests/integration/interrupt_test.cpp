// morvandell-cli stopped by a signal in the middle of a decoding: nothing of the run stays behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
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

// Processor time a process has used so far, in clock ticks (user + system).
long CpuTicks(pid_t pid) {
  std::ifstream stat_file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(stat_file)), std::istreambuf_iterator<char>());
  const size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return 0;
  // After the name in parentheses: the state (3rd field) up to utime and stime (14th, 15th).
  std::istringstream fields(stat.substr(name_end + 1));
  std::string skipped;
  for (int field = 3; field <= 13; ++field) fields >> skipped;
  long utime = 0;
  long stime = 0;
  fields >> utime >> stime;
  return utime + stime;
}

// Whether the child has ended, leaving it to be waited for.
bool HasEnded(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// Waits until the process has worked `ticks` more clock ticks of processor time, or has ended.
// A measure of how far it got, whatever else the machine is doing.
void WaitForWork(pid_t pid, long ticks) {
  const long until = CpuTicks(pid) + ticks;
  while (!HasEnded(pid) && CpuTicks(pid) < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// The signal lands as soon as the block folder exists (a signal before the folder is in the
// table must not leave it), or a second of work later, deep in the decoding, where the decoder
// has made scratch folders of its own.
TEST(Interrupt, ASignalRemovesTheBlockFolderAndExitsWith128PlusIt) {
  const ScratchDir dir;
  const std::string input = dir / "long.raw";
  testing::WriteLongRecording(input);
  const long ticks_per_second = ::sysconf(_SC_CLK_TCK);
  const struct {
    int signal_number;
    long work_ticks;  // processor time the decoding has after its folder exists
  } cases[] = {{SIGTERM, 0}, {SIGINT, 0}, {SIGHUP, ticks_per_second}, {SIGTERM, ticks_per_second}};
  for (const auto& c : cases) {
    SCOPED_TRACE("signal " + std::to_string(c.signal_number) + " after " +
                 std::to_string(c.work_ticks) + " ticks");
    const std::string tmp =
        dir / ("tmp" + std::to_string(c.signal_number) + "-" + std::to_string(c.work_ticks));
    fs::create_directory(tmp);
    const pid_t child = StartDecode(input, dir / "out.tzx", tmp);
    ASSERT_GT(child, 0);
    // The block folder is made once the recording is loaded; the decoding runs after that.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!HoldsAnything(tmp) && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(HoldsAnything(tmp));
    WaitForWork(child, c.work_ticks);
    ASSERT_FALSE(HasEnded(child))
        << "the decoding ended before the signal: the recording is too short for this test";
    ASSERT_EQ(::kill(child, c.signal_number), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal_number);
    EXPECT_FALSE(HoldsAnything(tmp));
    EXPECT_FALSE(fs::exists(dir / "out.tzx"));
  }
}

}  // namespace
}  // namespace morvandell
