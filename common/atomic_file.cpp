// Whole-file reads and atomic whole-file writes with POSIX calls, errors as values.
#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <vector>

#include "common/cleanup_paths.h"
#include "common/system_error.h"

namespace morvandell {
namespace {

std::string FolderPart(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Whether every byte was written. A listened progress is told after each slice of about a
// hundredth of the file (at least a megabyte) over its stretch [0, `to`]; `stopped` is set when
// it asks to stop.
bool WriteAll(int fd, std::span<const uint8_t> bytes, const Progress& progress, double to,
              bool& stopped) {
  ProgressSteps steps(progress, static_cast<int64_t>(bytes.size()), 0, to);
  const size_t slice = progress.Listened()
                           ? static_cast<size_t>(std::max<int64_t>(steps.Step(), 1 << 20))
                           : bytes.size();
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, std::min(slice, bytes.size() - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
    if (!steps.At(static_cast<int64_t>(done))) {
      stopped = true;
      return false;
    }
  }
  return true;
}

// Whether the kernel would let open() follow this link (fs.protected_symlinks): in a folder
// that is sticky and world-writable, only a link of the user or of the folder's owner.
bool MayFollowLink(const std::string& path, const struct stat& link) {
  struct stat folder {};
  if (::stat(FolderPart(path).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// A link at the target is followed, so the user's link keeps pointing at the saved file; but
// only as an open() would follow it, and never to nothing (a dangling link is not replaced).
Result<std::string> ResolvedTarget(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  if (!MayFollowLink(path, link))
    return Error{"Cannot write '" + path +
                 "': a link of another user in a shared folder is not followed"};
  char resolved[PATH_MAX];
  if (!::realpath(path.c_str(), resolved)) return SystemError("Cannot write", path, errno);
  return std::string(resolved);
}

// An existing file keeps its permissions but for setuid and setgid, which a program's output
// must not gain; a new one gets the usual 0666 less the umask (mkstemp creates it 0600).
mode_t ModeForNewContent(bool exists, const struct stat& old) {
  if (exists) return old.st_mode & 01777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

Status WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, FileSync sync,
                           const Progress& progress) {
  const Result<std::string> resolved = ResolvedTarget(path);
  if (!resolved) return resolved.error();
  const std::string& target = resolved.value();
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return SystemError("Cannot write", path, EISDIR);
  // A device, FIFO or socket would be replaced by a plain file: refused.
  if (exists && !S_ISREG(old.st_mode))
    return Error{"Cannot write '" + path + "': not a regular file"};
  std::string temp = FolderPart(target) + "/.morvandell-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return SystemError("Cannot write", path, errno);
  // A program ended by a signal while it writes removes the temporary file.
  const CleanupRegistration remove_on_signal(temp, false);
  // The old file's owner and group where this process may set them (root; or a group the user
  // is in); a failure just leaves the user's own.
  if (exists) (void)!::fchown(fd, old.st_uid, old.st_gid);
  ::fchmod(fd, ModeForNewContent(exists, old));
  // The flush to the disk may take as long as the writing: its share of the progress.
  constexpr double kWritten = 0.5;
  bool stopped = false;
  const bool written = WriteAll(fd, bytes, progress, kWritten, stopped) &&
                       (sync == FileSync::Scratch || ::fsync(fd) == 0);
  const int saved_errno = errno;
  const bool closed = ::close(fd) == 0;
  if (stopped || (written && !progress.Report(1))) {
    ::unlink(temp.c_str());
    return Error{"cancelled", ErrorKind::Cancelled};
  }
  if (!written || !closed) {
    errno = written ? errno : saved_errno;
    Error error = SystemError("Cannot write", path, errno);
    ::unlink(temp.c_str());
    return error;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    Error error = SystemError("Cannot replace", path, errno);
    ::unlink(temp.c_str());
    return error;
  }
  return {};
}

Result<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return SystemError("Cannot read", path, errno);
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      Error error = SystemError("Cannot read", path, errno);
      ::close(fd);
      return error;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

Result<std::vector<uint8_t>> ReadFileStart(const std::string& path, size_t most) {
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return SystemError("Cannot read", path, errno);
  struct stat status {};
  Status usable;
  if (::fstat(fd, &status) != 0)
    usable = SystemError("Cannot read", path, errno);
  else if (S_ISDIR(status.st_mode))
    usable = SystemError("Cannot read", path, EISDIR);
  else if (!S_ISREG(status.st_mode))
    usable = Error{"Cannot read '" + path + "': not a regular file"};
  if (!usable) {
    ::close(fd);
    return usable.error();
  }
  std::vector<uint8_t> bytes(std::min<size_t>(most, static_cast<size_t>(status.st_size)));
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Error error = SystemError("Cannot read", path, errno);
      ::close(fd);
      return error;
    }
    if (n == 0) break;  // the file shrank since its size was taken
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return bytes;
}

}  // namespace morvandell
