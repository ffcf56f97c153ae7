// Width reduction and rate change of recorded samples into the store's 8-bit, 22050 Hz form.
#include "audio/sample_conversion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/sample_store.h"
#include "common/numbers.h"

namespace morvandell {
namespace {

uint8_t ClampToByte(double value) {
  if (std::isnan(value)) return kSilenceLevel;
  return static_cast<uint8_t>(std::clamp<int64_t>(RoundHalfEven(value), 0, 255));
}

// The value between a and b at `rest` 22050ths of the way, rounded half to even.
uint8_t Interpolate(uint8_t a, uint8_t b, int64_t rest) {
  const int64_t sum = a * (kStoreRate - rest) + b * rest;
  int64_t whole = sum / kStoreRate;
  const int64_t twice_fraction = 2 * (sum % kStoreRate);
  if (twice_fraction > kStoreRate || (twice_fraction == kStoreRate && (whole & 1) != 0)) ++whole;
  return static_cast<uint8_t>(whole);
}

}  // namespace

uint8_t Reduce16(int16_t sample) { return ClampToByte(128.0 + sample * 128.0 / 32767.0); }

uint8_t ReduceInteger(int32_t sample, int bits) {
  const double full_scale = std::ldexp(1.0, bits - 1) - 1.0;
  return ClampToByte(128.0 + sample * 128.0 / full_scale);
}

uint8_t ReduceFloat(float sample) { return ClampToByte(128.0 + sample * 128.0); }

Reduce16Table::Reduce16Table() {
  for (int s = -32768; s <= 32767; ++s) table_[s + 32768] = Reduce16(static_cast<int16_t>(s));
}

int64_t ConvertedLength(int64_t frames, int rate) {
  if (rate <= 0 || frames < 0) return -1;
  if (frames > std::numeric_limits<int64_t>::max() / kStoreRate) return -1;
  return frames * kStoreRate / rate;
}

RateConverter::RateConverter(int rate, int64_t expected_frames) : rate_(rate) {
  // One more than expected: the last window may complete before the excess is dropped.
  const int64_t expected = ConvertedLength(expected_frames, rate);
  if (expected >= 0) out_.reserve(static_cast<size_t>(expected) + 1);
  window_end_ = rate / kStoreRate;
  window_end_rest_ = rate % kStoreRate;
}

void RateConverter::Push(std::span<const uint8_t> samples) {
  if (rate_ == kStoreRate) {
    out_.insert(out_.end(), samples.begin(), samples.end());
    frames_in_ += static_cast<int64_t>(samples.size());
  } else if (rate_ > kStoreRate) {
    PushDown(samples);
  } else {
    PushUp(samples);
  }
}

void RateConverter::PushDown(std::span<const uint8_t> samples) {
  const int64_t step = rate_ / kStoreRate;
  const int64_t step_rest = rate_ % kStoreRate;
  size_t i = 0;
  while (i < samples.size()) {
    if (!window_open_) {
      window_first_ = samples[i];
      window_value_ = samples[i];
      window_open_ = true;
      ++i;
      ++frames_in_;
    }
    const size_t wanted = static_cast<size_t>(window_end_ - frames_in_);
    const size_t take = std::min(wanted, samples.size() - i);
    const auto piece = samples.subspan(i, take);
    if (window_first_ > kSilenceLevel) {
      for (uint8_t v : piece) window_value_ = std::max(window_value_, v);
    } else {
      for (uint8_t v : piece) window_value_ = std::min(window_value_, v);
    }
    i += take;
    frames_in_ += static_cast<int64_t>(take);
    if (frames_in_ == window_end_) {
      out_.push_back(window_value_);
      window_open_ = false;
      window_end_ += step;
      window_end_rest_ += step_rest;
      if (window_end_rest_ >= kStoreRate) {
        window_end_rest_ -= kStoreRate;
        ++window_end_;
      }
    }
  }
}

void RateConverter::PushUp(std::span<const uint8_t> samples) {
  for (uint8_t v : samples) {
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

std::vector<uint8_t> RateConverter::Finish() {
  // Downsampling may have closed one window more than the recording's length allows;
  // upsampling still owes the outputs past the last input sample, which hold its value.
  out_.resize(static_cast<size_t>(ConvertedLength(frames_in_, rate_)), previous_);
  return std::move(out_);
}

}  // namespace morvandell
