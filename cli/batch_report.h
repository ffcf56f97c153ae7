// What a batch decode tells about each recording: the status, blocks, levels and time, as a
// table on stdout, as a JSON report, and summed up in the exit status.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "blocks/block_list.h"
#include "cli/block_list_output.h"
#include "common/result.h"

namespace morvandell::cli {

enum class InputStatus {
  NotStarted,      // the run was interrupted first
  Skipped,         // the image is newer than the recording
  Decoded,         // every checked block OK
  SomeBad,         // an image was written, but some block is BAD
  NothingDecoded,  // no data block
  Unreadable,      // the recording could not be loaded
  NotWritten,      // the image could not be written
  NotSearched,     // a folder of the inputs could not be searched
};
inline constexpr int kInputStatusCount = static_cast<int>(InputStatus::NotSearched) + 1;

const char* StatusText(InputStatus status);

struct InputResult {
  std::string input;
  std::string output;
  InputStatus status = InputStatus::NotStarted;
  std::string message;  // why it failed; empty otherwise
  BlockList list;
  RunSummary summary;  // levels used and warnings
  int ok_blocks = 0;
  int bad_blocks = 0;
  int recordings = 0;  // stretches with no block found: "Recording" entries
  double seconds = 0;
};

// The exit status of the whole run: 4 when an image could not be written, else 5 when some
// block is BAD, else 3 when a recording gave nothing, else 2 when one was unreadable or a folder
// could not be searched, else 0.
int BatchExitStatus(const std::vector<InputResult>& results);

void PrintBatchTable(const std::vector<InputResult>& results, std::FILE* out);

std::string BatchReportJson(const std::vector<InputResult>& results, bool interrupted);

}  // namespace morvandell::cli
