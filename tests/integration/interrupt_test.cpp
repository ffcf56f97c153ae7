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
#include <vector>

#include "tests/support/long_recording.h"
#include "tests/support/shell.h"

namespace morvandell {
namespace {

using namespace tool_run;
namespace fs = std::filesystem;

// Starts morvandell-cli with `args`, its temporary folder set to `tmp` and stdout to `out`.
pid_t StartCli(const std::vector<std::string>& args, const std::string& tmp,
               const std::string& out = "/dev/null") {
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("TMPDIR", tmp.c_str(), 1);
    ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    ::dup2(::open("/dev/null", O_WRONLY), 2);
    std::vector<char*> argv{const_cast<char*>("morvandell-cli")};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(MORVANDELL_CLI, argv.data());
    ::_exit(127);
  }
  return child;
}

pid_t StartDecode(const std::string& input, const std::string& output, const std::string& tmp) {
  return StartCli({"decode", input, "-o", output}, tmp);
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

// A batch of long recordings, one at a time. One Ctrl+C lets the recording being decoded finish,
// then the table reaches stdout (a file here, which is flushed on that way out too); a second
// one ends the run at once. Either way no block folder stays.
TEST(Interrupt, ABatchPrintsItsTableAfterOneSignalAndStopsAtTheSecond) {
  const ScratchDir dir;
  testing::WriteLongRecording(dir / "one.raw");
  fs::create_hard_link(dir / "one.raw", dir / "two.raw");
  const long ticks_per_second = ::sysconf(_SC_CLK_TCK);
  for (const int signals : {1, 2}) {
    SCOPED_TRACE(std::to_string(signals) + " signals");
    const std::string tmp = dir / ("tmp" + std::to_string(signals));
    fs::create_directory(tmp);
    const std::string out = dir / "stdout";
    const pid_t child = StartCli({"decode", dir / "one.raw", dir / "two.raw", "--out-dir",
                                  dir / "out", "-j", "1", "--force"},
                                 tmp, out);
    ASSERT_GT(child, 0);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!HoldsAnything(tmp) && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    WaitForWork(child, ticks_per_second / 5);
    ASSERT_FALSE(HasEnded(child)) << "the recording is too short for this test";
    ASSERT_EQ(::kill(child, SIGINT), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto second = std::chrono::steady_clock::now();
    if (signals == 2) {
      ASSERT_EQ(::kill(child, SIGINT), 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - second).count();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_FALSE(HoldsAnything(tmp));
    const Bytes table = ReadBytes(out);
    if (signals == 1) {
      EXPECT_NE(std::string(table.begin(), table.end()).find("2 recordings: "), std::string::npos);
    } else {
      // The recording being decoded still had seconds of work.
      EXPECT_LT(seconds, 2.0);
    }
    EXPECT_EQ(LeftBehind(dir.path()), std::vector<std::string>());
  }
}

// The write of an output is finished after a first signal; a second one cuts it short, and its
// temporary file goes with the run.
TEST(Interrupt, ASecondSignalDuringAWriteRemovesItsTemporaryFile) {
  const ScratchDir dir;
  testing::WriteLongRecording(dir / "long.raw");
  fs::create_directory(dir / "out");
  const pid_t child =
      StartCli({"edit", dir / "long.raw", "-o", dir / "out/edited.wav"}, dir / "out");
  ASSERT_GT(child, 0);
  // Bytes in the temporary file: the write is under way (its name is known to the handler from
  // just after the file is made).
  const auto writing = [&] {
    const std::vector<std::string> temporary = LeftBehind(dir / "out");
    std::error_code gone;
    return !temporary.empty() && fs::file_size(temporary.front(), gone) > 0 && !gone;
  };
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!writing() && !HasEnded(child) && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  // Held still while the two signals are sent: two different ones, as a second INT sent before
  // the first is handled would merge with it.
  ASSERT_EQ(::kill(child, SIGSTOP), 0);
  ASSERT_FALSE(LeftBehind(dir / "out").empty()) << "the write ended before it was stopped";
  ASSERT_EQ(::kill(child, SIGINT), 0);
  ASSERT_EQ(::kill(child, SIGTERM), 0);
  ASSERT_EQ(::kill(child, SIGCONT), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGINT);
  EXPECT_EQ(LeftBehind(dir / "out"), std::vector<std::string>());
  EXPECT_FALSE(fs::exists(dir / "out/edited.wav"));
}

// A run ended by KILL leaves its block folder; the next run removes it, whatever its command.
TEST(Interrupt, EveryCommandRemovesTheBlockFoldersOfEndedRuns) {
  const ScratchDir dir;
  fs::create_directory(dir / "tmp");
  WriteBytes(dir / "tape.raw", Bytes(5000, 128));
  WriteBytes(dir / "block.bin", {0xFF, 1, 2, 3});
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string stale = dir / ("tmp/morvandell-blocks-" + std::to_string(ended) + "-a1b2c3");
  const std::string tape = Quoted(dir / "tape.raw");
  for (const std::string& command :
       {"info " + tape, "check " + tape, "edit " + tape + " -o " + Quoted(dir / "out.wav"),
        "view " + Quoted(dir / "block.bin"), "decode " + tape}) {
    fs::create_directory(stale);
    WriteBytes(stale + "/Block0.bin", {1, 2, 3});
    RunCli(command, dir, "export TMPDIR=" + Quoted(dir / "tmp") + ";");
    EXPECT_FALSE(fs::exists(stale)) << command;
  }
}

}  // namespace
}  // namespace morvandell
