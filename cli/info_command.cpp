// morvandell-cli info FILE: the status text of a recording and the number of samples held.
#include <cstdio>

#include "audio/sample_store.h"
#include "audio/wav_reader.h"
#include "cli/argument_walk.h"
#include "cli/commands.h"
#include "cli/terminal_text.h"

namespace morvandell::cli {

namespace {

constexpr const char* kInfoUsage = "usage: morvandell-cli info FILE\n";

}  // namespace

int RunInfo(const std::vector<std::string>& args) {
  // The handlers accept no flag and no option that takes a value, so only the FILE argument and
  // help are expected.
  const auto none = [](const std::string&) { return false; };
  std::string path;
  bool help = false;
  const Status walked = WalkArguments(args, {none, none, nullptr}, path, help);
  // Help wins over any argument error: the usage goes to stdout and the exit is a success.
  if (help) {
    std::fputs(kInfoUsage, stdout);
    return kExitOk;
  }
  // A walk error prints its message and then the usage; a missing FILE prints the usage alone.
  // Both exit with kExitUsage.
  if (!walked || path.empty()) {
    if (!walked)
      std::fprintf(stderr, "morvandell-cli: %s\n", TerminalSafe(walked.error().message).c_str());
    std::fputs(kInfoUsage, stderr);
    return kExitUsage;
  }
  SampleStore store;
  const Status loaded = LoadSamples(path, store);
  if (!loaded) {
    std::fprintf(stderr, "morvandell-cli: %s\n", TerminalSafe(loaded.error().message).c_str());
    return kExitUnreadableInput;
  }
  // Two lines: the status text, then the number of samples held in WaveData.
  std::printf("%s\n%zu\n", StatusText(store.Info, IsRawFileName(path)).c_str(),
              store.WaveData.size());
  return kExitOk;
}

}  // namespace morvandell::cli
