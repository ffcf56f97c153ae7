// Temporary file and rename with POSIX calls; the reason of a failure comes from errno.
#include "tone_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tonemaker {
namespace {

std::string Failure(const std::filesystem::path& file, int error) {
  return "Cannot write \"" + file.string() + "\": " + std::generic_category().message(error);
}

bool WriteEveryByte(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return true;
}

// mkstemp makes the file 0600; the tone file gets the usual 0666 less the umask instead.
mode_t UsualFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::optional<std::string> ReplaceFile(const std::filesystem::path& file,
                                       std::span<const uint8_t> bytes) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::string temp = (folder / ".tonemaker-XXXXXX").string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return Failure(file, errno);
  int error = 0;
  if (::fchmod(fd, UsualFileMode()) != 0 || !WriteEveryByte(fd, bytes) || ::fsync(fd) != 0) {
    error = errno;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return Failure(file, error);
  }
  return std::nullopt;
}

}  // namespace tonemaker
