// morvandell-cli: batch conversion of tape recordings on the same core as the window program.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "blocks/block_folder.h"
#include "cli/commands.h"
#include "cli/interrupt.h"
#include "cli/terminal_text.h"
#include "common/version.h"

namespace {

constexpr const char* kUsage =
    "usage: morvandell-cli info FILE\n"
    "       morvandell-cli decode INPUT [options]   (morvandell-cli decode --help)\n"
    "       morvandell-cli check INPUT [options]    (morvandell-cli check --help)\n"
    "       morvandell-cli edit INPUT -o OUTPUT.wav [OPERATION...]\n"
    "                                               (morvandell-cli edit --help)\n"
    "       morvandell-cli view BLOCKFILE [options]  (morvandell-cli view --help)\n"
    "       morvandell-cli merge TAKE1 TAKE2 [TAKE...] -o OUTPUT [--json]\n"
    "       morvandell-cli --version\n";

int RunCommand(const std::string& command, const std::vector<std::string>& args) {
  using namespace morvandell::cli;
  if (command == "info") return RunInfo(args);
  if (command == "decode") return RunDecode(args);
  if (command == "check") return RunCheck(args);
  if (command == "edit") return RunEdit(args);
  if (command == "view") return RunView(args);
  if (command == "merge") return RunMerge(args);
  if (command == "--version") {
    std::printf("morvandell-cli %s\n", morvandell::kVersion);
    return kExitOk;
  }
  if (command == "--help" || command == "-h") {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  std::fprintf(stderr, "morvandell-cli: unknown command '%s'\n%s",
               morvandell::cli::TerminalSafe(command).c_str(), kUsage);
  return kExitUsage;
}

// A command's status, or 4 when what it printed could not all reach stdout (a closed pipe, a
// full disk): the files it was asked for are written by then.
int WithStdoutChecked(int status) {
  using namespace morvandell::cli;
  const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (flushed || status >= 128) return status;
  std::fprintf(stderr, "morvandell-cli: cannot write to standard output: %s\n",
               std::strerror(errno));
  return kExitWriteFailed;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace morvandell::cli;
  InstallInterruptHandlers();
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  // Block folders of earlier runs that were killed.
  morvandell::BlockFolder::RemoveAbandoned();
  const std::vector<std::string> args(argv + 2, argv + argc);
  try {
    return WithStdoutChecked(RunCommand(argv[1], args));
  } catch (const std::bad_alloc&) {
    // Each recording's decoding reports its own; this is what is left (a huge list, say).
    std::fputs("morvandell-cli: not enough memory\n", stderr);
    return WithStdoutChecked(kExitUnreadableInput);
  }
}
