// Whole-file reads and atomic whole-file writes with POSIX calls, errors as values.
#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <vector>

#include "common/system_error.h"

namespace morvandell {
namespace {

std::string FolderPart(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A link at the target is followed, so the user's link keeps pointing at the saved file.
std::string ResolvedTarget(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// An existing file keeps its permissions; a new one gets the usual 0666 less the umask
// (mkstemp creates it 0600).
mode_t ModeForNewContent(bool exists, const struct stat& old) {
  if (exists) return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

Status WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, FileSync sync) {
  const std::string target = ResolvedTarget(path);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) {
    errno = EISDIR;
    return SystemError("Cannot write", path, errno);
  }
  std::string temp = FolderPart(target) + "/.morvandell-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return SystemError("Cannot write", path, errno);
  ::fchmod(fd, ModeForNewContent(exists, old));
  const bool written = WriteAll(fd, bytes) && (sync == FileSync::Scratch || ::fsync(fd) == 0);
  const int saved_errno = errno;
  const bool closed = ::close(fd) == 0;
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

}  // namespace morvandell
