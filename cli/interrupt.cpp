// The signals are blocked in every thread and taken by one watcher thread with sigwait, so the
// cleanup on a second signal runs as ordinary code rather than inside a signal handler.
#include "cli/interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace morvandell::cli {
namespace {

// The process's signal state is process-wide by nature: one instance, reached from the watcher.
struct InterruptState {
  std::atomic<int> signal{0};
  std::mutex mutex;
  std::map<std::string, bool> paths;  // path -> is a folder
};

InterruptState& State() {
  static InterruptState state;
  return state;
}

sigset_t InterruptSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  return signals;
}

[[noreturn]] void CleanUpAndExit(int signal) {
  InterruptState& state = State();
  const std::lock_guard lock(state.mutex);
  for (const auto& [path, is_folder] : state.paths) {
    std::error_code ignored;
    if (is_folder)
      std::filesystem::remove_all(path, ignored);
    else
      std::filesystem::remove(path, ignored);
  }
  _exit(128 + signal);
}

void Watch(sigset_t signals) {
  for (;;) {
    int signal = 0;
    if (sigwait(&signals, &signal) != 0) continue;
    int none = 0;
    if (!State().signal.compare_exchange_strong(none, signal)) CleanUpAndExit(signal);
  }
}

}  // namespace

void InstallInterruptHandlers() {
  const sigset_t signals = InterruptSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread(Watch, signals).detach();
}

bool Interrupted() { return State().signal.load() != 0; }

int InterruptSignal() { return State().signal.load(); }

void RegisterCleanupPath(const std::string& path, bool is_folder) {
  const std::lock_guard lock(State().mutex);
  State().paths[path] = is_folder;
}

void UnregisterCleanupPath(const std::string& path) {
  const std::lock_guard lock(State().mutex);
  State().paths.erase(path);
}

}  // namespace morvandell::cli
