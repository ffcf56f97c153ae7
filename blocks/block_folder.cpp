// Block files in a private temporary folder made with mkdtemp, so that neither a read-only
// program folder nor a second running copy can clash with them.
#include "blocks/block_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "blocks/block_list.h"
#include "common/atomic_file.h"
#include "common/system_error.h"

namespace morvandell {
namespace {

constexpr std::string_view kBlockFilePrefix = "Block";
constexpr std::string_view kBlockFileSuffix = ".bin";
// A block of one byte is no block: it gets no file.
constexpr size_t kSmallestBlockWithFile = 2;

// An unset or empty TMPDIR falls back to /tmp; trailing slashes are dropped so that joining with
// "/" gives no double slash, while "/" itself stays.
std::string TemporaryRoot() {
  const char* tmpdir = std::getenv("TMPDIR");
  std::string root = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The names BlockFilePath makes: "Block", an optional minus sign, digits, ".bin".
bool IsBlockFileName(std::string_view name) {
  if (!name.starts_with(kBlockFilePrefix) || !name.ends_with(kBlockFileSuffix)) return false;
  std::string_view number = name.substr(
      kBlockFilePrefix.size(), name.size() - kBlockFilePrefix.size() - kBlockFileSuffix.size());
  // "Block-3.bin" and "Block12.bin" match; "Block.bin" and "Block-.bin" have no digits and do not.
  if (number.starts_with('-')) number.remove_prefix(1);
  if (number.empty()) return false;
  for (char c : number)
    if (!IsDigit(c)) return false;
  return true;
}

constexpr std::string_view kFolderPrefix = "morvandell-blocks-";

// The process id in a block folder's name, or 0 when the name is not one.
pid_t ProcessIdOfFolder(std::string_view name) {
  if (!name.starts_with(kFolderPrefix)) return 0;
  name.remove_prefix(kFolderPrefix.size());
  const auto dash = name.find('-');
  // At most nine digits, so the number fits a 32-bit pid_t; "morvandell-blocks-1234-Ab12Cd" gives
  // 1234.
  if (dash == std::string_view::npos || dash == 0 || dash > 9) return 0;
  pid_t pid = 0;
  for (char c : name.substr(0, dash)) {
    if (!IsDigit(c)) return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// Signal 0 only tests for the process; EPERM means it exists under another user, so only ESRCH
// counts as gone.
bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::string BlockFolder::Root() { return TemporaryRoot(); }

std::string BlockFolder::NamePrefixOfThisProcess() {
  return std::string(kFolderPrefix) + std::to_string(::getpid()) + "-";
}

Result<BlockFolder> BlockFolder::Create() {
  std::string path = TemporaryRoot() + "/" + NamePrefixOfThisProcess() + "XXXXXX";
  // mkdtemp replaces the six X's in the buffer itself, so path then holds the folder's real name.
  if (::mkdtemp(path.data()) == nullptr)
    return SystemError("Cannot create the block folder", path, errno);
  return BlockFolder(std::move(path));  // mkdtemp makes it mode 0700
}

void BlockFolder::RemoveAbandoned() {
  std::error_code error;
  std::filesystem::directory_iterator it(TemporaryRoot(), error);
  // A listing error ends the sweep quietly, and failed removals are ignored.
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const pid_t pid = ProcessIdOfFolder(it->path().filename().native());
    struct stat info {};
    // lstat, not stat, so a link named like a block folder is judged as a link and never followed.
    if (pid <= 0 || ::lstat(it->path().c_str(), &info) != 0) continue;
    // Only a real folder of this user: never one of another user's, nor a link.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || !ProcessIsGone(pid)) continue;
    std::error_code ignored;
    std::filesystem::remove_all(it->path(), ignored);
  }
}

// The moved-from object keeps an empty path, so its destructor removes nothing.
BlockFolder::BlockFolder(BlockFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}

BlockFolder& BlockFolder::operator=(BlockFolder&& other) noexcept {
  if (this != &other) {
    // The folder this object held moves into old and is removed when old goes out of scope; the
    // self-check keeps a self-move from deleting the folder in use.
    BlockFolder old(std::move(*this));
    path_ = std::exchange(other.path_, {});
  }
  return *this;
}

BlockFolder::~BlockFolder() {
  if (path_.empty()) return;
  std::error_code ignored;  // nothing can be reported from a destructor
  std::filesystem::remove_all(path_, ignored);
}

std::string BlockFolder::BlockFilePath(std::string_view key) const {
  // The name comes from BlockNumberOf, so keys that give the same number share one file.
  return path_ + "/" + std::string(kBlockFilePrefix) + std::to_string(BlockNumberOf(key)) +
         std::string(kBlockFileSuffix);
}

Status BlockFolder::Write(std::string_view key, std::span<const uint8_t> bytes) const {
  const std::string path = BlockFilePath(key);
  if (bytes.size() >= kSmallestBlockWithFile)
    return WriteFileAtomically(path, bytes, FileSync::Scratch);
  // A short write deletes any file an earlier, longer write left under this name; a file that was
  // never there is not an error.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    return SystemError("Cannot delete", path, errno);
  return {};
}

Result<std::vector<uint8_t>> BlockFolder::Read(std::string_view key) const {
  return ReadWholeFile(BlockFilePath(key));
}

bool BlockFolder::Exists(std::string_view key) const {
  struct stat info {};
  // Any stat failure, not only a missing file, reads as absent.
  return ::stat(BlockFilePath(key).c_str(), &info) == 0;
}

Status BlockFolder::Kill_Tmp_files() const {
  const auto listing_error = [this](const std::error_code& error) {
    return Error{"Cannot list '" + path_ + "': " + error.message()};
  };
  std::error_code error;
  std::filesystem::directory_iterator it(path_, error);
  if (error) return listing_error(error);
  Status first_failure;
  while (it != std::filesystem::directory_iterator()) {
    const std::string path = it->path().native();
    // Only names BlockFilePath could make are deleted; other files and the folder itself stay.
    // After a failed delete it keeps going and returns the first failure, but a listing error
    // stops it at once.
    if (IsBlockFileName(it->path().filename().native()) && ::unlink(path.c_str()) != 0 &&
        errno != ENOENT && first_failure.ok())
      first_failure = SystemError("Cannot delete", path, errno);
    it.increment(error);
    if (error) return listing_error(error);
  }
  return first_failure;
}

}  // namespace morvandell
