// The rules that turn a recording's samples into the store's unsigned 8-bit values at 22050
// per second: reducing a sample of any width to 8 bits, then changing its rate.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace morvandell {

// 128 + S x 128 / 32767 rounded half to even and clamped to 0..255: the reduction of a
// 16-bit sample. An 8-bit sample widened to 16 bits (v - 128) x 256 comes back unchanged.
uint8_t Reduce16(int16_t sample);

// The same rule scaled to a `bits`-wide integer sample (8 to 32) held as a 32-bit value.
uint8_t ReduceInteger(int32_t sample, int bits);

// The same rule for a float sample whose full scale is 1.0; NaN reads as silence.
uint8_t ReduceFloat(float sample);

// Reduce16 for every 16-bit value, indexed by sample + 32768: one lookup per sample.
class Reduce16Table {
 public:
  Reduce16Table();
  uint8_t operator()(int16_t sample) const { return table_[sample + 32768]; }

 private:
  std::array<uint8_t, 65536> table_;
};

// How many store samples a recording of `frames` frames at `rate` per second gives:
// frames x 22050 / rate, fraction dropped. -1 when that does not fit in 63 bits.
int64_t ConvertedLength(int64_t frames, int rate);

// Changes one channel of 8-bit samples from `rate` to 22050 per second, fed in pieces.
// 22050: unchanged. Higher rates: each output sample stands for the window of input samples
// from floor(j x rate / 22050) up to the next output's; it is the window's largest value when
// the window's first sample is above 128, else its smallest (at 44100 this is the pair rule).
// Lower rates: linear interpolation at j x rate / 22050, rounded half to even; past the last
// input sample the last value is held. Either way the first ConvertedLength(frames, rate)
// outputs are kept.
class RateConverter {
 public:
  // `rate` must be positive. `expected_frames` only sizes the output in advance; any number
  // of frames may follow.
  RateConverter(int rate, int64_t expected_frames);

  void Push(std::span<const uint8_t> samples);
  // Emits what the last input samples still owe and hands over the converted channel.
  std::vector<uint8_t> Finish();

 private:
  void PushDown(std::span<const uint8_t> samples);
  void PushUp(std::span<const uint8_t> samples);

  int rate_;
  std::vector<uint8_t> out_;
  int64_t frames_in_ = 0;
  // Downsampling: the open window, its end as a whole input index plus a remainder in 22050ths.
  bool window_open_ = false;
  int64_t window_end_ = 0;
  int64_t window_end_rest_ = 0;
  uint8_t window_first_ = 0;
  uint8_t window_value_ = 0;
  // Upsampling: the next output's position as a whole input index plus 22050ths.
  int64_t next_index_ = 0;
  int64_t next_rest_ = 0;
  uint8_t previous_ = 0;
};

}  // namespace morvandell
