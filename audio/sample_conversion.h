// The rules that turn a recording's samples into the store's unsigned 8-bit values at 22050
// per second: reducing a sample of any width to 8 bits, and changing its rate.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace morvandell {

// 128 + S x 128 / 32767 rounded half to even and clamped to 0..255: the reduction of a
// 16-bit sample. S x 128 / 32767 is S / 256 plus less than 1/256, and never exactly a half,
// so this is S / 256 rounded, with halves of negative S rounded down: (S + 128) / 256 rounded
// down, less one before the division when S is negative. Branch-free so that loops vectorise.
// An 8-bit sample widened to 16 bits, (v - 128) x 256, comes back unchanged.
inline uint8_t Reduce16(int16_t sample) {
  const int32_t negative = sample >> 15;  // -1 or 0
  const int32_t value = 128 + ((sample + 128 + negative) >> 8);
  return static_cast<uint8_t>(value < 255 ? value : 255);
}

// The squared distance of a sample from the centre line, by which the load weighs channels;
// exact for 16-bit samples (at most 2^30 each).
inline uint64_t SampleSquare(int16_t s) { return static_cast<uint32_t>(s * s); }
inline double SampleSquare(int32_t s) { return static_cast<double>(s) * s; }
inline double SampleSquare(float s) { return std::isfinite(s) ? static_cast<double>(s) * s : 0.0; }

// The same rule scaled to a `bits`-wide integer sample (8 to 32) held as a 32-bit value.
uint8_t ReduceInteger(int32_t sample, int bits);

// The same rule for a float sample whose full scale is 1.0; NaN reads as silence.
uint8_t ReduceFloat(float sample);

// Reductions as the converter takes them, one per way of reading a file. AboveCentre(s) is
// Reduce(s) > 128, which a window's first sample decides.
struct KeepByte {
  uint8_t operator()(uint8_t sample) const { return sample; }
  bool AboveCentre(uint8_t sample) const { return sample > 128; }
};
struct Reduce16Bit {
  uint8_t operator()(int16_t sample) const { return Reduce16(sample); }
  bool AboveCentre(int16_t sample) const { return sample >= 128; }  // 128.5 and more
};
struct ReduceWideInteger {  // libsndfile's left-justified 32-bit integers of a `bits`-wide file
  int bits = 32;
  uint8_t operator()(int32_t sample) const { return ReduceInteger(sample >> (32 - bits), bits); }
  bool AboveCentre(int32_t sample) const { return (*this)(sample) > 128; }
};
struct ReduceFloatSample {
  uint8_t operator()(float sample) const { return ReduceFloat(sample); }
  bool AboveCentre(float sample) const { return (*this)(sample) > 128; }
};

// How many store samples a recording of `frames` frames at `rate` per second gives:
// frames x 22050 / rate, fraction dropped. -1 when that does not fit in 63 bits.
int64_t ConvertedLength(int64_t frames, int rate);

// Changes one channel from `rate` to 22050 8-bit samples per second, fed in pieces.
// 22050: each sample reduced. Higher rates: each output stands for the window of input
// samples from floor(j x rate / 22050) up to the next output's; it is the window's largest
// value when the window's first sample is above 128 once reduced, else its smallest (at
// 44100 this is the pair rule). Reduction keeps order, so the window is chosen among the
// wide samples and only the result is reduced. Lower rates: the samples are reduced, then
// interpolated linearly at j x rate / 22050 and rounded half to even; past the last input
// sample the last value is held. Either way the first ConvertedLength(frames, rate) outputs
// are kept.
template <class Sample, class Reduce>
class RateConverter {
 public:
  // `rate` must be positive. `expected_frames` only sizes the output in advance; any number
  // of frames may follow. The output is built in `storage`, whose memory is reused when it is
  // large enough.
  RateConverter(int rate, int64_t expected_frames, Reduce reduce = {},
                std::vector<uint8_t> storage = {});

  // Feeds `frames` samples that lie `stride` apart (one channel of interleaved frames).
  void Push(const Sample* samples, int64_t frames, int stride = 1);
  // Emits what the last input samples still owe and hands over the converted channel.
  std::vector<uint8_t> Finish();

  // Feeds interleaved stereo frames to `left` and `right`, which convert from the same rate,
  // and adds the sum of each channel's squares (SampleSquare, in frame order) to power[0] and
  // power[1]. Whole windows of a rate that is a multiple of 22050 are converted and squared for
  // both channels in one sweep over the frames; the rest goes through Push.
  template <class Power>
  friend void PushStereo(RateConverter& left, RateConverter& right, const Sample* frames,
                         int64_t count, Power* power) {
    left.PushBothChannels(right, frames, count, power);
  }

 private:
  template <class Power>
  void PushBothChannels(RateConverter& right, const Sample* frames, int64_t count, Power* power);
  void PushSame(const Sample* samples, int64_t frames, int stride);
  void PushDown(const Sample* samples, int64_t frames, int stride);
  void PushUp(const Sample* samples, int64_t frames, int stride);
  uint8_t CloseWindow();

  int rate_;
  Reduce reduce_;
  std::vector<uint8_t> out_;
  int64_t frames_in_ = 0;
  // Downsampling: the open window and its end, a whole input index plus 22050ths.
  bool window_open_ = false;
  bool window_rising_ = false;  // its first sample is above the centre: keep the largest
  Sample window_value_{};
  int64_t window_end_ = 0;
  int64_t window_end_rest_ = 0;
  // Upsampling: the next output's position, a whole input index plus 22050ths.
  int64_t next_index_ = 0;
  int64_t next_rest_ = 0;
  uint8_t previous_ = 0;
};

extern template class RateConverter<uint8_t, KeepByte>;
extern template class RateConverter<int16_t, Reduce16Bit>;
extern template class RateConverter<int32_t, ReduceWideInteger>;
extern template class RateConverter<float, ReduceFloatSample>;

}  // namespace morvandell
