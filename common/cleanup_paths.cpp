// The fixed table of paths to remove on a signal. Everything a signal handler touches here is a
// lock-free atomic or a character array that is complete before its slot is marked ready.
#include "common/cleanup_paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace morvandell {
namespace {

// Room for every worker of a batch (at most 256): its block folder and the file it writes.
constexpr size_t kSlotCount = 1024;
constexpr size_t kLongestPath = 4095;

enum SlotState : int { kFree, kBusy, kReady };

struct Slot {
  std::atomic<int> state{kFree};
  bool is_folder = false;
  char path[kLongestPath + 1] = {};
};

// Process-wide by nature: a signal handler can reach nothing else.
std::array<Slot, kSlotCount> g_slots;

static_assert(std::atomic<int>::is_always_lock_free);

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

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

}  // namespace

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

void RemoveRegisteredPaths() {
  for (Slot& slot : g_slots) {
    if (slot.state.load(std::memory_order_acquire) != kReady) continue;
    if (slot.is_folder)
      RemoveFolder(AT_FDCWD, slot.path);
    else
      ::unlink(slot.path);
  }
}

void RemoveFoldersStartingWith(const char* root, const char* prefix) {
  if (prefix[0] == '\0') return;
  const int fd = ::open(root, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  RemoveEntries(
      fd, [prefix](const char* name) { return StartsWith(name, prefix); }, RemoveFolder);
  ::close(fd);
}

CleanupRegistration::CleanupRegistration(std::string path, bool is_folder)
    : path_(std::move(path)) {
  RegisterCleanupPath(path_, is_folder);
}

CleanupRegistration::~CleanupRegistration() {
  if (!path_.empty()) UnregisterCleanupPath(path_);
}

}  // namespace morvandell
