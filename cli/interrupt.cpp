// The signal handler. Everything it touches is a lock-free atomic, a character array set before
// it is installed, or the table of common/cleanup_paths.
#include "cli/interrupt.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "blocks/block_folder.h"
#include "common/cleanup_paths.h"

namespace morvandell::cli {
namespace {

constexpr size_t kLongestPath = 4095;

// Process-wide by nature: a signal handler can reach nothing else.
std::atomic<int> g_signal{0};
std::atomic<int> g_deferrals{0};

// Block folders of this process are found by name in the temporary folder: the decoder makes
// scratch folders the table never sees. Both are set before the handler is installed.
char g_block_root[kLongestPath + 1] = {};
char g_block_prefix[64] = {};

[[noreturn]] void CleanUpAndExit() {
  RemoveRegisteredPaths();
  RemoveFoldersStartingWith(g_block_root, g_block_prefix);
  ::_exit(128 + g_signal.load());
}

void OnSignal(int signal_number) {
  int none = 0;
  const bool first = g_signal.compare_exchange_strong(none, signal_number);
  // The last InterruptDeferral acts on a first signal; a second one means "stop now".
  if (first && g_deferrals.load() > 0) return;
  CleanUpAndExit();
}

}  // namespace

void InstallInterruptHandlers() {
  const std::string root = BlockFolder::Root();
  const std::string prefix = BlockFolder::NamePrefixOfThisProcess();
  if (root.size() <= kLongestPath && prefix.size() < sizeof g_block_prefix) {
    std::memcpy(g_block_root, root.c_str(), root.size() + 1);
    std::memcpy(g_block_prefix, prefix.c_str(), prefix.size() + 1);
  }
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // A second signal waits while the first one cleans up.
  for (int blocked : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&action.sa_mask, blocked);
  for (int handled : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(handled, &action, nullptr);
  // A closed pipe and the file-size limit make the write fail (EPIPE, EFBIG) instead of ending
  // the process, so the outputs are finished or their temporary files removed.
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

bool Interrupted() { return g_signal.load() != 0; }

int InterruptSignal() { return g_signal.load(); }

InterruptDeferral::InterruptDeferral() { g_deferrals.fetch_add(1); }

InterruptDeferral::~InterruptDeferral() {
  if (g_deferrals.fetch_sub(1) != 1 || !Interrupted()) return;
  std::fflush(stdout);  // the table printed before the signal was acted on
  CleanUpAndExit();
}

}  // namespace morvandell::cli
