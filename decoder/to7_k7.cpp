#include "decoder/to7_k7.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace morvandell {
namespace {

constexpr double kZeroHz = 4500.0;
constexpr double kOneHz = 6300.0;
constexpr double kBitSeconds = 5.0 / kZeroHz;  // seven periods of a 1 last as long
constexpr int kMiddle = 128;
constexpr int kHysteresis = 2;
// A half period longer than this many 0-bit periods is a gap: the bits around it do not join.
constexpr double kGapPeriods = 3.0;
constexpr size_t kMeanOf = 6;
constexpr std::string_view kK7Key = "DTA1";

// Bytes from bits: a 0 after idle 1 bits starts a byte of eight bits, least significant
// first; the stop bits are idle bits.
class ByteFramer {
 public:
  explicit ByteFramer(std::vector<uint8_t>& bytes) : bytes_(bytes) {}

  void Bits(int bit, long count) {
    for (long i = 0; i < count; ++i) Bit(bit);
  }
  void Break() { data_bits_ = -1; }

 private:
  void Bit(int bit) {
    if (data_bits_ < 0) {
      if (bit == 0) {
        data_bits_ = 0;
        byte_ = 0;
      }
      return;
    }
    byte_ = static_cast<uint8_t>(byte_ | (bit << data_bits_));
    if (++data_bits_ == 8) {
      bytes_.push_back(byte_);
      data_bits_ = -1;
    }
  }

  std::vector<uint8_t>& bytes_;
  int data_bits_ = -1;  // -1: waiting for a start bit
  uint8_t byte_ = 0;
};

// Bits from half periods: a run of one frequency lasts a whole number of bits. A single half
// period's length is only known to a sample either way, too coarse to tell the frequencies
// apart at low sample rates; the mean of the last kMeanOf half periods is known to a sample
// over all of them. That mean lags behind each change of frequency by the same time at both
// ends of a run, which leaves the run's length as it was.
class RunCounter {
 public:
  RunCounter(double sample_rate, ByteFramer& framer)
      : split_(sample_rate * (1.0 / kZeroHz + 1.0 / kOneHz) / 4.0),
        gap_(sample_rate * kGapPeriods / kZeroHz),
        bit_length_(sample_rate * kBitSeconds),
        framer_(framer) {}

  void HalfPeriod(double length) {
    if (length > gap_) {
      End();
      framer_.Break();
      sum_ = 0.0;
      last_ = {};
      held_ = 0;
      return;
    }
    sum_ += length - last_[next_];
    last_[next_] = length;
    next_ = (next_ + 1) % kMeanOf;
    held_ = std::min(held_ + 1, kMeanOf);
    const int bit = sum_ > split_ * static_cast<double>(held_) ? 0 : 1;
    if (bit != bit_) End();
    bit_ = bit;
    run_ += length;
  }
  void End() {
    if (bit_ >= 0) framer_.Bits(bit_, std::lround(run_ / bit_length_));
    bit_ = -1;
    run_ = 0.0;
  }

 private:
  double split_, gap_, bit_length_;
  ByteFramer& framer_;
  int bit_ = -1;
  double run_ = 0.0;
  std::array<double, kMeanOf> last_{};
  double sum_ = 0.0;
  size_t next_ = 0;
  size_t held_ = 0;  // half periods in last_ since the start or the last gap
};

}  // namespace

std::vector<uint8_t> ReadTo7Bytes(std::span<const uint8_t> samples, int32_t sample_rate) {
  std::vector<uint8_t> bytes;
  ByteFramer framer(bytes);
  RunCounter runs(sample_rate, framer);
  // A half period runs from one crossing of the middle level to the next, each crossing placed
  // between its two samples. The signal must pass the middle by kHysteresis: the hiss around
  // a silent middle level makes no crossings.
  double last_crossing = -1.0;
  int side = 0;  // -1 below, 1 above, 0 not known yet
  for (size_t i = 1; i < samples.size(); ++i) {
    const int sample = samples[i];
    const int now = sample >= kMiddle + kHysteresis ? 1 : sample < kMiddle - kHysteresis ? -1 : 0;
    if (now == 0 || now == side) continue;
    if (side != 0) {
      const double before = samples[i - 1];
      const double fraction = std::clamp((kMiddle - before) / (sample - before), 0.0, 1.0);
      const double crossing = static_cast<double>(i - 1) + fraction;
      if (last_crossing >= 0.0) runs.HalfPeriod(crossing - last_crossing);
      last_crossing = crossing;
    }
    side = now;
  }
  runs.End();
  return bytes;
}

BlockCheck CheckK7Blocks(std::span<const uint8_t> k7) {
  constexpr size_t kHead = 4;  // 01 3C type length
  bool found = false;
  for (size_t p = 0; p + kHead <= k7.size();) {
    if (k7[p] != 0x01 || k7[p + 1] != 0x3C) {
      ++p;
      continue;
    }
    const size_t data = p + kHead;
    const size_t sum_at = data + k7[p + 3];
    if (sum_at >= k7.size()) return BlockCheck::Bad;
    uint8_t sum = k7[sum_at];
    for (size_t i = data; i < sum_at; ++i) sum = static_cast<uint8_t>(sum + k7[i]);
    if (sum != 0) return BlockCheck::Bad;
    found = true;
    p = sum_at + 1;
  }
  return found ? BlockCheck::Ok : BlockCheck::None;
}

Status ConvertTo7K7(const SampleStore& store, const SampleSelection& selection, int64_t /*azimut*/,
                    BlockList& list, const BlockFolder& folder) {
  if (!selection.Start || !selection.End) return {};
  list.Clear();
  // Block files of an earlier decoding must not outlive the list that named them.
  Status status = folder.Kill_Tmp_files();
  const int64_t start = std::max<int64_t>(*selection.Start, 0);
  const int64_t limit = std::min<int64_t>(*selection.End, store.HighestIndex());
  if (start > limit) return status;

  const std::vector<uint8_t> k7 =
      ReadTo7Bytes(std::span(store.WaveData)
                       .subspan(static_cast<size_t>(start), static_cast<size_t>(limit - start + 1)),
                   kStoreRate);
  BlockEntry& entry = list.Append(MakeDataEntry(std::string(kK7Key), FamilyCode::To7));
  entry.Name = std::string(kTo7TapeName);
  entry.ByteCount = static_cast<int64_t>(k7.size());
  entry.Check = CheckK7Blocks(k7);
  entry.FirstSample = start;
  entry.LastSample = limit;
  if (k7.size() < 2) return status;
  Status written = folder.Write(kK7Key, k7);
  return status.ok() ? written : status;
}

}  // namespace morvandell
