// Ctrl+C and its kin for the commands that run long: the first signal only asks the command to
// stop (it polls Interrupted() and winds down cleanly); a second one removes the registered
// paths at once and exits with 128 + the signal number.
#pragma once

#include <string>

namespace morvandell::cli {

// Takes SIGINT, SIGTERM and SIGHUP over. Call once, before any other thread starts.
void InstallInterruptHandlers();
// Whether one of those signals has arrived.
bool Interrupted();
// The first signal that arrived, or 0.
int InterruptSignal();
// A file or folder that must not outlive a forced exit; removed (a folder with its content) on
// the second signal.
void RegisterCleanupPath(const std::string& path, bool is_folder);
void UnregisterCleanupPath(const std::string& path);

}  // namespace morvandell::cli
