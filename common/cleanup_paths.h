// Files and folders to remove if the process is ended by a signal: a half-written output's
// temporary file, a private scratch folder. A signal handler removes them with
// RemoveRegisteredPaths, which is async-signal-safe: the paths live in a fixed table of plain
// character arrays, and removing uses only unlink, rmdir, and for a folder open + getdents64 +
// unlinkat of the files in it (such a folder holds files only). A path that is being registered
// or unregistered while the signal arrives is skipped.
#pragma once

#include <string>
#include <utility>

namespace morvandell {

// Adds a path (a folder: its files, then the folder), or takes it out of the table again. The
// table holds 1024 paths of up to 4095 bytes; a path that does not fit is not registered.
void RegisterCleanupPath(const std::string& path, bool is_folder);
void UnregisterCleanupPath(const std::string& path);

// Removes every registered path. Async-signal-safe.
void RemoveRegisteredPaths();

// Removes every folder in `root` whose name starts with `prefix`, with the files in it.
// Async-signal-safe.
void RemoveFoldersStartingWith(const char* root, const char* prefix);

// Registers a path for the lifetime of this object.
class CleanupRegistration {
 public:
  CleanupRegistration(std::string path, bool is_folder);
  CleanupRegistration(CleanupRegistration&& other) noexcept : path_(std::move(other.path_)) {
    other.path_.clear();
  }
  CleanupRegistration& operator=(CleanupRegistration&&) = delete;
  ~CleanupRegistration();

 private:
  std::string path_;
};

}  // namespace morvandell
