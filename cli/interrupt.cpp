// The signal handler and its fixed table of paths. Everything the handler touches is a lock-free
// atomic or a character array that is complete before its slot is marked ready.
#include "cli/interrupt.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "blocks/block_folder.h"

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

// Block folders of this process are found by name in the temporary folder: the decoder makes
// scratch folders the table never sees. Both are set before the handler is installed.
char g_block_root[kLongestPath + 1] = {};
char g_block_prefix[64] = {};

bool StartsWith(const char* name, const char* prefix) {
  for (; *prefix != '\0'; ++name, ++prefix)
    if (*name != *prefix) return false;
  return true;
}

// Calls remove(parent, name) for every entry of the open folder `fd` that is not . or .. and
// that `wanted` accepts. Entries are removed while the folder is read, which may make the
// listing skip some: it is read again until a pass removes nothing.
template <class Wanted, class Remove>
void RemoveEntries(int fd, Wanted wanted, Remove remove) {
  alignas(struct dirent64) char buffer[4096];
  for (bool removed = true; removed;) {
    removed = false;
    ::lseek(fd, 0, SEEK_SET);
    for (;;) {
      const ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
      if (got <= 0) break;
      for (ssize_t offset = 0; offset < got;) {
        const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + offset);
        if (!IsDotOrDotDot(entry->d_name) && wanted(entry->d_name) && remove(fd, entry->d_name))
          removed = true;
        offset += entry->d_reclen;
      }
    }
  }
}

// Unlinks every file of the folder `name` in `parent` (a folder fd or AT_FDCWD), then the folder.
bool RemoveFolder(int parent, const char* name) {
  const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    RemoveEntries(
        fd, [](const char*) { return true; },
        [](int folder, const char* file) { return ::unlinkat(folder, file, 0) == 0; });
    ::close(fd);
  }
  return ::unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

void RemoveBlockFolders() {
  if (g_block_prefix[0] == '\0') return;
  const int root = ::open(g_block_root, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root < 0) return;
  RemoveEntries(
      root, [](const char* name) { return StartsWith(name, g_block_prefix); }, RemoveFolder);
  ::close(root);
}

[[noreturn]] void CleanUpAndExit() {
  for (Slot& slot : g_slots) {
    if (slot.state.load(std::memory_order_acquire) != kReady) continue;
    if (slot.is_folder)
      RemoveFolder(AT_FDCWD, slot.path);
    else
      ::unlink(slot.path);
  }
  RemoveBlockFolders();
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
  if (g_deferrals.fetch_sub(1) != 1 || !Interrupted()) return;
  std::fflush(stdout);  // the table printed before the signal was acted on
  CleanUpAndExit();
}

CleanupRegistration::CleanupRegistration(std::string path, bool is_folder)
    : path_(std::move(path)) {
  RegisterCleanupPath(path_, is_folder);
}

CleanupRegistration::~CleanupRegistration() {
  if (!path_.empty()) UnregisterCleanupPath(path_);
}

}  // namespace morvandell::cli
