// The progress of a batch decode on stderr: on a terminal one line redrawn in place (done/total,
// the recordings being decoded, elapsed and remaining time, blocks OK and BAD so far); otherwise
// one plain line per finished recording. Safe to call from every worker.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "cli/batch_report.h"

namespace morvandell::cli {

class BatchProgress {
 public:
  BatchProgress(size_t total, int workers, std::FILE* out, bool terminal);

  void Started(const std::string& input);
  void Finished(const InputResult& result);
  // A worker takes no more recordings.
  void WorkerStopped();
  // Returns once every worker has stopped, redrawing the terminal line meanwhile; then clears it.
  void WaitForWorkers();

 private:
  void Redraw();  // with mutex_ held
  std::string Line() const;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::FILE* out_;
  bool terminal_;
  size_t total_;
  int running_workers_;
  size_t done_ = 0;
  size_t decoded_ = 0;  // done and not skipped: the ones that tell how long a recording takes
  int ok_blocks_ = 0;
  int bad_blocks_ = 0;
  std::vector<std::string> current_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace morvandell::cli
