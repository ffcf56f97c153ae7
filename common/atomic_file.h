// Writes a whole file so that readers only ever see the old or the complete new content:
// the bytes go to a temporary file beside the target, which is renamed over it at the end.
#pragma once

#include <cstdint>
#include <span>
#include <vector>
#include <string>

#include "common/result.h"

namespace morvandell {

// Replaces `path` with `bytes`. On failure the old file is untouched, no temporary file
// remains, and the error names the path and the system's reason.
Status WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// Reads a whole file.
Result<std::vector<uint8_t>> ReadWholeFile(const std::string& path);

}  // namespace morvandell
