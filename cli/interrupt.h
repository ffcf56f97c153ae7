// What morvandell-cli does on TERM, INT and HUP: it removes the files and folders registered
// with common/cleanup_paths (a half-written output's temporary file, a staging folder), every
// block folder of this process (found by its name in the temporary folder, so that a folder just
// made, or a decoder's scratch folder, goes too) and exits with 128 + the signal number.
//
// The removal runs in the signal handler itself, because a long decoding has no point where it
// could look at a flag; it uses only async-signal-safe calls.
#pragma once

#include "common/cleanup_paths.h"

namespace morvandell::cli {

// Installs the handler for TERM, INT and HUP, and ignores PIPE and XFSZ (writes then fail with
// EPIPE or EFBIG). Call once, early in main.
void InstallInterruptHandlers();

// Whether one of the three signals arrived, and which (0 if none). A signal is only noted, not
// acted on, while an InterruptDeferral exists.
bool Interrupted();
int InterruptSignal();

// While one of these exists (in any thread), a signal is noted but the program goes on; when the
// last one ends, a noted signal flushes stdout, cleans up and exits. Wrap a step that should not
// stop halfway, such as writing an output file. A second signal cleans up and exits at once.
class InterruptDeferral {
 public:
  InterruptDeferral();
  ~InterruptDeferral();
  InterruptDeferral(const InterruptDeferral&) = delete;
  InterruptDeferral& operator=(const InterruptDeferral&) = delete;
};

}  // namespace morvandell::cli
