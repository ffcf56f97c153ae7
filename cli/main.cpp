// morvandell-cli: batch conversion of tape recordings on the same core as the window program.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/interrupt.h"
#include "common/version.h"

namespace {

constexpr const char* kUsage =
    "usage: morvandell-cli info FILE\n"
    "       morvandell-cli decode INPUT [options]   (morvandell-cli decode --help)\n"
    "       morvandell-cli check INPUT [options]    (morvandell-cli check --help)\n"
    "       morvandell-cli edit INPUT -o OUTPUT.wav [OPERATION...]\n"
    "                                               (morvandell-cli edit --help)\n"
    "       morvandell-cli view BLOCKFILE [options]  (morvandell-cli view --help)\n"
    "       morvandell-cli --version\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace morvandell::cli;
  InstallInterruptHandlers();
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "info") return RunInfo(args);
  if (command == "decode") return RunDecode(args);
  if (command == "check") return RunCheck(args);
  if (command == "edit") return RunEdit(args);
  if (command == "view") return RunView(args);
  if (command == "--version") {
    std::printf("morvandell-cli %s\n", morvandell::kVersion);
    return kExitOk;
  }
  if (command == "--help" || command == "-h") {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  std::fprintf(stderr, "morvandell-cli: unknown command '%s'\n%s", command.c_str(), kUsage);
  return kExitUsage;
}
