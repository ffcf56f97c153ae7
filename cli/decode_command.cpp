// morvandell-cli decode: not built yet.
#include <cstdio>

#include "cli/commands.h"

namespace morvandell::cli {

int RunDecode(const std::vector<std::string>&) {
  std::fputs("morvandell-cli: decode is not available yet\n", stderr);
  return kExitUsage;
}

}  // namespace morvandell::cli
