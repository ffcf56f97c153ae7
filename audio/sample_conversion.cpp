// Width reduction and rate change of recorded samples into the store's 8-bit, 22050 Hz form.
#include "audio/sample_conversion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/sample_store.h"
#include "audio/stereo_pairs.h"
#include "common/huge_pages.h"
#include "common/numbers.h"

namespace morvandell {
namespace {

uint8_t ClampToByte(double value) {
  if (std::isnan(value)) return kSilenceLevel;
  // Clamped before rounding, so that an infinite sample is the extreme of its sign.
  return static_cast<uint8_t>(RoundHalfEven(std::clamp(value, 0.0, 255.0)));
}

// The value between a and b at `rest` 22050ths of the way, rounded half to even.
uint8_t Interpolate(uint8_t a, uint8_t b, int64_t rest) {
  const int64_t sum = a * (kStoreRate - rest) + b * rest;
  int64_t whole = sum / kStoreRate;
  const int64_t twice_fraction = 2 * (sum % kStoreRate);
  if (twice_fraction > kStoreRate || (twice_fraction == kStoreRate && (whole & 1) != 0)) ++whole;
  return static_cast<uint8_t>(whole);
}

// Converts `count` whole windows of `step` samples each. The usual shapes pass `step` and
// `stride` as constants so that the compiler can unroll and vectorise the loop.
template <class Sample, class Reduce>
inline void WholeWindows(const Sample* samples, int64_t count, int64_t step, int64_t stride,
                         const Reduce& reduce, uint8_t* out) {
  for (int64_t w = 0; w < count; ++w) {
    const Sample* window = samples + w * step * stride;
    Sample high = window[0];
    Sample low = window[0];
    for (int64_t m = 1; m < step; ++m) {
      high = std::max(high, window[m * stride]);
      low = std::min(low, window[m * stride]);
    }
    out[w] = reduce(reduce.AboveCentre(window[0]) ? high : low);
  }
}

// Converts `count` whole windows of `step` interleaved stereo frames, each channel to its
// output, and sums each channel's squares, in one sweep.
template <class Sample, class Reduce, class Power>
inline void WholeStereoWindows(const Sample* frames, int64_t count, int64_t step,
                               const Reduce& reduce, uint8_t* left, uint8_t* right,
                               Power& left_power, Power& right_power) {
  for (int64_t w = 0; w < count; ++w) {
    const Sample* window = frames + w * step * 2;
    Sample left_high = window[0], left_low = window[0];
    Sample right_high = window[1], right_low = window[1];
    left_power += SampleSquare(window[0]);
    right_power += SampleSquare(window[1]);
    for (int64_t m = 1; m < step; ++m) {
      left_high = std::max(left_high, window[2 * m]);
      left_low = std::min(left_low, window[2 * m]);
      right_high = std::max(right_high, window[2 * m + 1]);
      right_low = std::min(right_low, window[2 * m + 1]);
      left_power += SampleSquare(window[2 * m]);
      right_power += SampleSquare(window[2 * m + 1]);
    }
    left[w] = reduce(reduce.AboveCentre(window[0]) ? left_high : left_low);
    right[w] = reduce(reduce.AboveCentre(window[1]) ? right_high : right_low);
  }
}

// The windows of 44100 Hz stereo that a vector kernel converts, before the loop above does the
// rest: 16-bit samples have one; other widths none.
template <class Sample, class Reduce, class Power>
int64_t VectorStereoPairs(const Sample*, int64_t, const Reduce&, uint8_t*, uint8_t*, Power&,
                          Power&) {
  return 0;
}
int64_t VectorStereoPairs(const int16_t* frames, int64_t count, const Reduce16Bit&, uint8_t* left,
                          uint8_t* right, uint64_t& left_power, uint64_t& right_power) {
  return ConvertStereoPairs16(frames, count, left, right, left_power, right_power);
}

// The same for one channel of 44100 Hz stereo (its samples 2 apart).
template <class Sample, class Reduce>
int64_t VectorChannelPairs(const Sample*, int64_t, const Reduce&, uint8_t*) {
  return 0;
}
int64_t VectorChannelPairs(const int16_t* samples, int64_t count, const Reduce16Bit&,
                           uint8_t* out) {
  return ConvertChannelPairs16(samples, count, out);
}

}  // namespace

uint8_t ReduceInteger(int32_t sample, int bits) {
  const double full_scale = std::ldexp(1.0, bits - 1) - 1.0;
  return ClampToByte(128.0 + sample * 128.0 / full_scale);
}

uint8_t ReduceFloat(float sample) { return ClampToByte(128.0 + sample * 128.0); }

int64_t ConvertedLength(int64_t frames, int rate) {
  if (rate <= 0 || frames < 0) return -1;
  if (frames > std::numeric_limits<int64_t>::max() / kStoreRate) return -1;
  return frames * kStoreRate / rate;
}

template <class Sample, class Reduce>
RateConverter<Sample, Reduce>::RateConverter(int rate, int64_t expected_frames, Reduce reduce,
                                             std::vector<uint8_t> storage)
    : rate_(rate), reduce_(reduce), out_(std::move(storage)) {
  out_.clear();
  // One more than expected: the last window may close before the excess is dropped.
  const int64_t expected = ConvertedLength(expected_frames, rate);
  if (expected >= 0) out_.reserve(static_cast<size_t>(expected) + 1);
  AdviseHugePages(out_.data(), out_.capacity());
  window_end_ = rate / kStoreRate;
  window_end_rest_ = rate % kStoreRate;
}

template <class Sample, class Reduce>
void RateConverter<Sample, Reduce>::Push(const Sample* samples, int64_t frames, int stride) {
  if (rate_ == kStoreRate) {
    PushSame(samples, frames, stride);
  } else if (rate_ > kStoreRate) {
    PushDown(samples, frames, stride);
  } else {
    PushUp(samples, frames, stride);
  }
}

template <class Sample, class Reduce>
void RateConverter<Sample, Reduce>::PushSame(const Sample* samples, int64_t frames, int stride) {
  const size_t start = out_.size();
  out_.resize(start + static_cast<size_t>(frames));
  uint8_t* out = out_.data() + start;
  if (stride == 1)  // mono: a loop the compiler vectorises
    for (int64_t i = 0; i < frames; ++i) out[i] = reduce_(samples[i]);
  else
    for (int64_t i = 0; i < frames; ++i) out[i] = reduce_(samples[i * stride]);
  frames_in_ += frames;
}

template <class Sample, class Reduce>
uint8_t RateConverter<Sample, Reduce>::CloseWindow() {
  window_open_ = false;
  window_end_ += rate_ / kStoreRate;
  window_end_rest_ += rate_ % kStoreRate;
  if (window_end_rest_ >= kStoreRate) {
    window_end_rest_ -= kStoreRate;
    ++window_end_;
  }
  return reduce_(window_value_);
}

template <class Sample, class Reduce>
void RateConverter<Sample, Reduce>::PushDown(const Sample* samples, int64_t frames, int stride) {
  const int64_t step = rate_ / kStoreRate;
  const bool whole_step = rate_ % kStoreRate == 0;
  int64_t i = 0;
  while (i < frames) {
    if (!window_open_) {
      // Whole windows of a fixed length (44100, 88200, ...): one tight loop per piece.
      if (whole_step && frames - i >= step) {
        const int64_t count = (frames - i) / step;
        const size_t start = out_.size();
        out_.resize(start + static_cast<size_t>(count));
        const Sample* first = samples + i * stride;
        uint8_t* out = out_.data() + start;
        if (step == 2 && stride == 1) {  // 44100 Hz mono and stereo, the usual cases
          WholeWindows(first, count, 2, 1, reduce_, out);
        } else if (step == 2 && stride == 2) {  // one channel of 44100 Hz stereo
          const int64_t vector = VectorChannelPairs(first, count, reduce_, out);
          WholeWindows(first + 4 * vector, count - vector, 2, 2, reduce_, out + vector);
        } else {
          WholeWindows(first, count, step, stride, reduce_, out);
        }
        i += count * step;
        frames_in_ += count * step;
        window_end_ += count * step;
        continue;
      }
      window_value_ = samples[i * stride];
      window_rising_ = reduce_.AboveCentre(window_value_);
      window_open_ = true;
      ++i;
      ++frames_in_;
    }
    const int64_t take = std::min(window_end_ - frames_in_, frames - i);
    for (int64_t m = 0; m < take; ++m) {
      const Sample v = samples[(i + m) * stride];
      window_value_ = window_rising_ ? std::max(window_value_, v) : std::min(window_value_, v);
    }
    i += take;
    frames_in_ += take;
    if (frames_in_ == window_end_) out_.push_back(CloseWindow());
  }
}

template <class Sample, class Reduce>
template <class Power>
void RateConverter<Sample, Reduce>::PushBothChannels(RateConverter& right, const Sample* frames,
                                                     int64_t count, Power* power) {
  Power left_power{0};
  Power right_power{0};
  const int64_t step = rate_ / kStoreRate;
  const bool whole_step = rate_ > kStoreRate && rate_ % kStoreRate == 0;
  const int64_t windows = count / std::max<int64_t>(step, 1);
  if (whole_step && !window_open_ && !right.window_open_ && windows > 0) {
    const size_t start = out_.size();
    out_.resize(start + static_cast<size_t>(windows));
    right.out_.resize(start + static_cast<size_t>(windows));
    uint8_t* left_out = out_.data() + start;
    uint8_t* right_out = right.out_.data() + start;
    if (step == 2) {  // 44100 Hz, the usual case
      const int64_t vector =
          VectorStereoPairs(frames, windows, reduce_, left_out, right_out, left_power, right_power);
      WholeStereoWindows(frames + 4 * vector, windows - vector, 2, reduce_, left_out + vector,
                         right_out + vector, left_power, right_power);
    } else {
      WholeStereoWindows(frames, windows, step, reduce_, left_out, right_out, left_power,
                         right_power);
    }
    for (RateConverter* converter : {this, &right}) {
      converter->frames_in_ += windows * step;
      converter->window_end_ += windows * step;
    }
    frames += windows * step * 2;
    count -= windows * step;
  }
  for (int64_t f = 0; f < count; ++f) {
    left_power += SampleSquare(frames[2 * f]);
    right_power += SampleSquare(frames[2 * f + 1]);
  }
  power[0] += left_power;
  power[1] += right_power;
  Push(frames, count, 2);
  right.Push(frames + 1, count, 2);
}

template <class Sample, class Reduce>
void RateConverter<Sample, Reduce>::PushUp(const Sample* samples, int64_t frames, int stride) {
  for (int64_t i = 0; i < frames; ++i) {
    const uint8_t v = reduce_(samples[i * stride]);
    if (frames_in_ > 0) {
      // Every output that falls between the previous input sample and this one.
      while (next_index_ == frames_in_ - 1) {
        out_.push_back(Interpolate(previous_, v, next_rest_));
        next_rest_ += rate_;
        if (next_rest_ >= kStoreRate) {
          next_rest_ -= kStoreRate;
          ++next_index_;
        }
      }
    }
    previous_ = v;
    ++frames_in_;
  }
}

template <class Sample, class Reduce>
std::vector<uint8_t> RateConverter<Sample, Reduce>::Finish() {
  // Downsampling may have closed one window more than the recording's length allows;
  // upsampling still owes the outputs past the last input sample, which hold its value.
  out_.resize(static_cast<size_t>(ConvertedLength(frames_in_, rate_)), previous_);
  return std::move(out_);
}

template class RateConverter<uint8_t, KeepByte>;
template class RateConverter<int16_t, Reduce16Bit>;
template class RateConverter<int32_t, ReduceWideInteger>;
template class RateConverter<float, ReduceFloatSample>;
template void RateConverter<int16_t, Reduce16Bit>::PushBothChannels(RateConverter&, const int16_t*,
                                                                    int64_t, uint64_t*);
template void RateConverter<int32_t, ReduceWideInteger>::PushBothChannels(RateConverter&,
                                                                          const int32_t*, int64_t,
                                                                          double*);
template void RateConverter<float, ReduceFloatSample>::PushBothChannels(RateConverter&,
                                                                        const float*, int64_t,
                                                                        double*);

}  // namespace morvandell
