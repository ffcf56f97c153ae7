// morvandell-cli info FILE: the status text of a recording and the number of samples held.
#include <cstdio>

#include "audio/sample_store.h"
#include "audio/wav_reader.h"
#include "cli/commands.h"

namespace morvandell::cli {

int RunInfo(const std::vector<std::string>& args) {
  if (args.size() != 1 || args[0].empty() || args[0].front() == '-') {
    std::fputs("usage: morvandell-cli info FILE\n", stderr);
    return kExitUsage;
  }
  const std::string& path = args[0];
  SampleStore store;
  const Status loaded = LoadSamples(path, store);
  if (!loaded) {
    std::fprintf(stderr, "morvandell-cli: %s\n", loaded.error().message.c_str());
    return kExitUnreadableInput;
  }
  std::printf("%s\n%zu\n", StatusText(store.Info, IsRawFileName(path)).c_str(),
              store.WaveData.size());
  return kExitOk;
}

}  // namespace morvandell::cli
