// Copying a decoding's block files into the user's folder.
#include "cli/block_copy.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "cli/interrupt.h"
#include "common/atomic_file.h"
#include "common/system_error.h"

namespace morvandell::cli {
namespace {

namespace fs = std::filesystem;

// A folder made beside the target, removed with this object unless it was moved into place.
// A signal removes it too.
class StagingFolder {
 public:
  static Result<StagingFolder> Beside(const fs::path& target) {
    const fs::path parent = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code error;
    fs::create_directories(parent, error);
    if (error) return Error{"cannot make the folder " + parent.string() + ": " + error.message()};
    std::string pattern = (parent / ".morvandell-blocks-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
      return SystemError("Cannot make a folder in", parent.string(), errno);
    // mkdtemp makes it 0700; the user's folder gets the usual mode less the umask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(pattern.c_str(), 0777 & ~mask);
    return StagingFolder(pattern);
  }
  StagingFolder(StagingFolder&& other) noexcept
      : path_(std::exchange(other.path_, {})), registration_(std::move(other.registration_)) {}
  StagingFolder& operator=(StagingFolder&&) = delete;
  ~StagingFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  explicit StagingFolder(std::string path) : path_(path), registration_(std::move(path), true) {}
  std::string path_;
  CleanupRegistration registration_;
};

// "blocks/" and "./blocks" as the folder "blocks".
fs::path FolderPath(const std::string& dir) {
  fs::path path = fs::path(dir).lexically_normal();
  return path.has_filename() ? path : path.parent_path();
}

bool IsEmptyFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error) && fs::is_empty(path, error) && !error;
}

// Moves the complete set into `dir`: the whole folder when `dir` is new or empty, else file by
// file (a rename within one folder's file system needs no room on the disk).
Status MoveIntoPlace(const StagingFolder& staged, const fs::path& dir) {
  std::error_code error;
  if (!fs::exists(dir, error) || IsEmptyFolder(dir)) {
    fs::rename(staged.Path(), dir, error);
    if (!error) return {};
  }
  if (!fs::is_directory(dir, error))
    return Error{"cannot make the folder " + dir.string() + ": not a folder"};
  for (const fs::directory_entry& file : fs::directory_iterator(staged.Path(), error)) {
    fs::rename(file.path(), dir / file.path().filename(), error);
    if (error) break;
  }
  if (error)
    return Error{"cannot move the block files into " + dir.string() + ": " + error.message()};
  return {};
}

}  // namespace

Status CopyBlocks(const std::vector<const BlockEntry*>& blocks, const BlockFolder& folder,
                  const std::string& dir) {
  const fs::path target = FolderPath(dir);
  Result<StagingFolder> staged = StagingFolder::Beside(target);
  if (!staged) return staged.error();
  const std::string& staging = staged.value().Path();
  for (const BlockEntry* entry : blocks) {
    const Result<std::vector<uint8_t>> bytes = folder.Read(entry->Key);
    if (!bytes) return bytes.error();
    const std::string name = fs::path(folder.BlockFilePath(entry->Key)).filename().string();
    if (const Status written = WriteFileAtomically(staging + "/" + name, bytes.value()); !written) {
      // Named as the user asked for it, not by the staging folder.
      std::string message = written.error().message;
      if (const size_t at = message.find(staging); at != std::string::npos)
        message.replace(at, staging.size(), target.string());
      return Error{message};
    }
  }
  return MoveIntoPlace(staged.value(), target);
}

}  // namespace morvandell::cli
