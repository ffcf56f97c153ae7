// Outputs never overwrite inputs: before a decode starts, every file it will write is compared
// with the recordings it reads and with its other outputs, as files (a link or another spelling
// of the same path is the same file).
#pragma once

#include <string>
#include <vector>

#include "common/result.h"

namespace morvandell::cli {

// A file of the run and what it is, for the message: "the input", "the image", "-o", "--report".
struct RunFile {
  std::string path;
  std::string role;
};

// An error naming both files when an output is an input or another output, or when a block file
// that --blocks writes into `blocks_dir` (Block<n>.bin) would be one of them; `blocks_dir` empty
// when none is asked for.
Status RefuseOverwrites(const std::vector<RunFile>& inputs, const std::vector<RunFile>& outputs,
                        const std::string& blocks_dir);

}  // namespace morvandell::cli
