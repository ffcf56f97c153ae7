// Writes a whole file so that readers only ever see the old or the complete new content:
// the bytes go to a temporary file beside the target, which is renamed over it at the end.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/progress.h"
#include "common/result.h"

namespace morvandell {

// Whether the new content must reach the disk before the rename. A user's saved file must;
// scratch files (the block folder, removed at exit) need not, and skipping the flush keeps a
// decoding of hundreds of blocks fast.
enum class FileSync { Durable, Scratch };

// Replaces `path` with `bytes`. On failure the old file is untouched, no temporary file
// remains, and the error names the path and the system's reason. A link at `path` is followed
// only where the kernel's protected_symlinks rule would let open() follow it, and not when it
// dangles. The new file keeps the old one's permissions less setuid/setgid, and its owner and
// group where the process may set them; a target that is not a regular file is refused. A
// write that `progress` stops leaves the old file and no temporary one, and returns an error of
// kind Cancelled.
Status WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                           FileSync sync = FileSync::Durable, const Progress& progress = {});

// Reads a whole file.
Result<std::vector<uint8_t>> ReadWholeFile(const std::string& path);

// Reads at most `most` bytes from the start of a regular file. Anything else (a device, a FIFO,
// a folder) is refused at once without waiting for a writer, so an input can never make the
// program read without end.
Result<std::vector<uint8_t>> ReadFileStart(const std::string& path, size_t most);

}  // namespace morvandell
