// The lowest and highest sample and the error marks under each pixel column of a zoomed-out
// waveform view. A summary of fixed-size blocks, built once per change of the samples, keeps
// a column over thousands of samples down to a few block reads, so an hour draws as fast as a
// second.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace morvandell {

struct ColumnExtent {
  uint8_t Low = 255;  // Low > High: no sample
  uint8_t High = 0;
  bool Marked = false;  // a sample of the stretch carries an error mark

  bool IsEmpty() const { return Low > High; }
};

class WaveSummary {
 public:
  static constexpr int64_t kBlockSamples = 256;

  // Summarises every whole and partial block of `wave`; marks past their own end count as
  // clear.
  void Build(std::span<const uint8_t> wave, std::span<const int16_t> marks);
  // Whether the summary was built for a recording of `samples` samples.
  bool BuiltFor(size_t samples) const { return built_ && samples_ == samples; }

  // Extent of the samples first..end-1 (clamped to the recording): whole blocks come from the
  // summary when it was built for `wave`, the rest from the samples themselves.
  ColumnExtent Extent(std::span<const uint8_t> wave, std::span<const int16_t> marks, int64_t first,
                      int64_t end) const;

 private:
  std::vector<ColumnExtent> blocks_;
  size_t samples_ = 0;
  bool built_ = false;
};

}  // namespace morvandell
