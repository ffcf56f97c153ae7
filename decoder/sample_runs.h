// The runs of samples over and under a threshold, one after the other: the lengths a block's
// pulses were recorded with.
#pragma once

#include <cstddef>
#include <cstdint>

namespace morvandell {

// Reads the lengths of the alternating runs of `count` samples over (at or above
// `signal_from`) and under the threshold, one by one, the first one over it.
class SampleRuns {
 public:
  SampleRuns(const uint8_t* samples, size_t count, int32_t signal_from)
      : samples_(samples), count_(count), signal_from_(signal_from) {
    while (i_ < count_ && samples_[i_] < signal_from_) ++i_;
  }
  bool Next(int32_t& run) {
    if (i_ >= count_) return false;
    const size_t first = i_;
    // One loop per side: the test of each sample stays a single comparison.
    if (samples_[i_] >= signal_from_)
      while (i_ < count_ && samples_[i_] >= signal_from_) ++i_;
    else
      while (i_ < count_ && samples_[i_] < signal_from_) ++i_;
    run = static_cast<int32_t>(i_ - first);
    return true;
  }

 private:
  const uint8_t* samples_;
  size_t count_;
  int32_t signal_from_;
  size_t i_ = 0;
};

}  // namespace morvandell
