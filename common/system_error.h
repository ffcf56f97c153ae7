// The error of a failed system call on a file, in one wording everywhere.
#pragma once

#include <string>

#include "common/result.h"

namespace morvandell {

// "<what> '<path>': <the system's reason for error_number>", e.g. "Cannot read '/a/b': No such
// file or directory".
Error SystemError(const std::string& what, const std::string& path, int error_number);

}  // namespace morvandell
