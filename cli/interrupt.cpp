// The signal handler and its fixed table of paths. Everything the handler touches is a lock-free
// atomic or a character array that is complete before its slot is marked ready.
#include "cli/interrupt.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>

namespace morvandell::cli {
namespace {

constexpr size_t kSlotCount = 64;
constexpr size_t kLongestPath = 4095;

enum SlotState : int { kFree, kBusy, kReady };

struct Slot {
  std::atomic<int> state{kFree};
  bool is_folder = false;
  char path[kLongestPath + 1] = {};
};

// Process-wide by nature: a signal handler can reach nothing else.
std::array<Slot, kSlotCount> g_slots;
std::atomic<int> g_signal{0};
std::atomic<int> g_deferrals{0};

static_assert(std::atomic<int>::is_always_lock_free);

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Unlinks every entry of the folder, then the folder. Entries are removed while the folder is
// read, which may make the listing skip some: it is read again until a pass removes nothing.
void RemoveFolder(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    alignas(struct dirent64) char buffer[4096];
    for (bool removed = true; removed;) {
      removed = false;
      ::lseek(fd, 0, SEEK_SET);
      for (;;) {
        const ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        for (ssize_t offset = 0; offset < got;) {
          const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + offset);
          if (!IsDotOrDotDot(entry->d_name) && ::unlinkat(fd, entry->d_name, 0) == 0)
            removed = true;
          offset += entry->d_reclen;
        }
      }
    }
    ::close(fd);
  }
  ::rmdir(path);
}

[[noreturn]] void CleanUpAndExit() {
  for (Slot& slot : g_slots) {
    if (slot.state.load(std::memory_order_acquire) != kReady) continue;
    if (slot.is_folder)
      RemoveFolder(slot.path);
    else
      ::unlink(slot.path);
  }
  ::_exit(128 + g_signal.load());
}

void OnSignal(int signal_number) {
  int none = 0;
  g_signal.compare_exchange_strong(none, signal_number);
  if (g_deferrals.load() > 0) return;  // the last InterruptDeferral acts on it
  CleanUpAndExit();
}

}  // namespace

void InstallInterruptHandlers() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // A second signal waits while the first one cleans up.
  for (int blocked : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&action.sa_mask, blocked);
  for (int handled : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(handled, &action, nullptr);
}

bool Interrupted() { return g_signal.load() != 0; }

int InterruptSignal() { return g_signal.load(); }

void RegisterCleanupPath(const std::string& path, bool is_folder) {
  if (path.empty() || path.size() > kLongestPath) return;
  for (Slot& slot : g_slots) {
    int free = kFree;
    if (!slot.state.compare_exchange_strong(free, kBusy)) continue;
    slot.is_folder = is_folder;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.state.store(kReady, std::memory_order_release);
    return;
  }
}

void UnregisterCleanupPath(const std::string& path) {
  for (Slot& slot : g_slots) {
    int ready = kReady;
    if (slot.state.load() == kReady && path == slot.path &&
        slot.state.compare_exchange_strong(ready, kFree))
      return;
  }
}

InterruptDeferral::InterruptDeferral() { g_deferrals.fetch_add(1); }

InterruptDeferral::~InterruptDeferral() {
  if (g_deferrals.fetch_sub(1) == 1 && Interrupted()) CleanUpAndExit();
}

CleanupRegistration::CleanupRegistration(std::string path, bool is_folder)
    : path_(std::move(path)) {
  RegisterCleanupPath(path_, is_folder);
}

CleanupRegistration::~CleanupRegistration() {
  if (!path_.empty()) UnregisterCleanupPath(path_);
}

}  // namespace morvandell::cli
