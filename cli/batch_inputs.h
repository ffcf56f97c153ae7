// The work list of a batch decode: every recording named on the command line or found in a
// named folder, with the image each one is written to.
#pragma once

#include <string>
#include <vector>

#include "cli/decode_options.h"
#include "common/result.h"

namespace morvandell::cli {

struct BatchItem {
  std::string input;
  std::string output;  // in the output folder: the input's name with the image's extension
  // A folder that could not be searched (input names it, output is empty): why.
  std::string unsearchable;
};

// A file is taken whatever its name; a folder is searched, with its subfolders, for the
// recordings the loader reads (by extension), in name order, their subfolders repeated under
// `out_dir`. The same recording named twice is taken once. A folder or subfolder that cannot
// be searched is an item of its own, after its folder's recordings. An error when two
// recordings would be written to the same image.
Result<std::vector<BatchItem>> ListBatchItems(const std::vector<std::string>& inputs,
                                              const std::string& out_dir, ImageFormat format);

// Whether the item's image exists and is newer than its recording: an earlier run made it.
bool OutputIsCurrent(const BatchItem& item);

}  // namespace morvandell::cli
