// The error and usage output shared by the subcommands.
#include "cli/command_output.h"

namespace morvandell::cli {

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "morvandell-cli: %s\n", message.c_str());
  return status;
}

int UsageError(const std::string& message, std::string_view usage) {
  std::fprintf(stderr, "morvandell-cli: %s\n%.*s", message.c_str(), static_cast<int>(usage.size()),
               usage.data());
  return kExitUsage;
}

}  // namespace morvandell::cli
