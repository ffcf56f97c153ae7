// morvandell-cli info: not built yet.
#include <cstdio>

#include "cli/commands.h"

namespace morvandell::cli {

int RunInfo(const std::vector<std::string>&) {
  std::fputs("morvandell-cli: info is not available yet\n", stderr);
  return kExitUsage;
}

}  // namespace morvandell::cli
