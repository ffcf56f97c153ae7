// The sub-commands of morvandell-cli. Each returns the process exit status.
#pragma once

#include <string>
#include <vector>

namespace morvandell::cli {

enum ExitStatus {
  kExitOk = 0,
  kExitUsage = 1,
  kExitUnreadableInput = 2,
  kExitNoData = 3,
  kExitBadBurst = 3,  // check: the beep checker found a bad burst
  kExitWriteFailed = 4,
  kExitSomeBad = 5,  // decode: everything asked was written, but some block is BAD
};

int RunInfo(const std::vector<std::string>& args);
int RunDecode(const std::vector<std::string>& args);
int RunCheck(const std::vector<std::string>& args);
int RunEdit(const std::vector<std::string>& args);
int RunView(const std::vector<std::string>& args);
int RunMerge(const std::vector<std::string>& args);

}  // namespace morvandell::cli
