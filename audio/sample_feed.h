// Feeding a stretch of the recording to a sound device. The store's samples are already what a
// device plays (unsigned 8-bit mono at 22050 per second), so the feed only copies them out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/sample_store.h"
#include "common/sample_range.h"

namespace morvandell {

// What the play command plays: the selection when both its ends are set (0 = not set, either
// order), else the recording from the first sample shown (`view_start`) to its end. Empty when
// nothing is loaded or the view starts past the end.
SampleRange PlayRangeOf(const SampleStore& store, int64_t sel_start, int64_t sel_end,
                        int64_t view_start);

class SampleFeed {
 public:
  // Plays `range` of `samples`, which must outlive the feed. The length is looked at on every
  // read: an edit that shortens the recording meanwhile ends the feed early, never reads past it.
  SampleFeed(const std::vector<uint8_t>& samples, SampleRange range)
      : samples_(samples), first_(range.First), next_(range.First), last_(range.Last) {}

  // Copies up to `room` of the next samples to `out`; how many, 0 once the stretch is over.
  size_t Read(uint8_t* out, size_t room);
  bool AtEnd() const;
  // The first sample of the stretch, for turning a played time into a sample.
  int64_t First() const { return first_; }

 private:
  const std::vector<uint8_t>& samples_;
  int64_t first_;
  int64_t next_;
  int64_t last_;
};

}  // namespace morvandell
