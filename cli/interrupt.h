// What morvandell-cli does on TERM, INT and HUP: it removes the files and folders registered
// here (a half-written output), every block folder of this process (found by its name in the
// temporary folder, so that a folder just made, or a decoder's scratch folder, goes too) and
// exits with 128 + the signal number.
//
// The removal runs in the signal handler itself, because a long decoding has no point where it
// could look at a flag. So the registered paths live in a fixed table of plain character arrays,
// and the handler uses only async-signal-safe system calls: unlink, rmdir, and for a folder
// open + getdents64 + unlinkat of the files in it (a block folder holds files only). A path
// that is being registered or unregistered while the signal arrives is skipped.
#pragma once

#include <string>
#include <utility>

namespace morvandell::cli {

// Installs the handler for TERM, INT and HUP, and ignores PIPE and XFSZ (writes then fail with
// EPIPE or EFBIG). Call once, early in main.
void InstallInterruptHandlers();

// Whether one of the three signals arrived, and which (0 if none). A signal is only noted, not
// acted on, while an InterruptDeferral exists.
bool Interrupted();
int InterruptSignal();

// Adds a path to remove on a signal (a folder: its files, then the folder), or takes it out of
// the table again. The table holds 64 paths of up to 4095 bytes; a path that does not fit is
// not registered.
void RegisterCleanupPath(const std::string& path, bool is_folder);
void UnregisterCleanupPath(const std::string& path);

// While one of these exists (in any thread), a signal is noted but the program goes on; when the
// last one ends, a noted signal flushes stdout, cleans up and exits. A second signal cleans up
// and exits at once. Wrap a step that must not stop halfway, such
// as writing an output file atomically, whose temporary file would otherwise stay behind.
class InterruptDeferral {
 public:
  InterruptDeferral();
  ~InterruptDeferral();
  InterruptDeferral(const InterruptDeferral&) = delete;
  InterruptDeferral& operator=(const InterruptDeferral&) = delete;
};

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

}  // namespace morvandell::cli
