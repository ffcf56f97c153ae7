// The pulse scan both ZX81 decoders share: on a ZX81 tape each bit is a short train of pulses
// followed by a pause, so the scan walks the selection one pulse at a time and measures the
// stretch below the threshold that follows each pulse.
#pragma once

#include <cstdint>
#include <span>

namespace morvandell {

struct Zx81Pulse {
  // Samples examined after the pulse, the one at or above the threshold that ends the gap
  // included; the two samples right after the pulse are never examined. 0 when the limit
  // came first.
  int64_t gap = 0;
  // The limit of the scan was reached in the pulse search, the pulse or its gap.
  bool limit_reached = false;
};

class Zx81PulseScan {
 public:
  // Scans `wave` from `start` to `limit`, both included and both within `wave`.
  Zx81PulseScan(std::span<const uint8_t> wave, int64_t start, int64_t limit, uint8_t threshold)
      : wave_(wave), position_(start), limit_(limit), threshold_(threshold) {}

  // Finds the next pulse (a sample at or above the threshold, then every following sample
  // strictly above it) and measures the gap after it. Once the limit is reached every call
  // reports it with a gap of 0.
  Zx81Pulse Next() {
    int64_t i = position_;
    while (i <= limit_ && wave_[i] < threshold_) ++i;
    if (i > limit_) {
      position_ = i;
      return {0, true};
    }
    while (i < limit_ && wave_[i + 1] > threshold_) ++i;
    Zx81Pulse pulse;
    int64_t k = i + kUnexaminedAfterPulse + 1;
    for (;;) {
      if (k > limit_) {
        pulse.limit_reached = true;
        break;
      }
      ++pulse.gap;
      if (wave_[k] >= threshold_) break;
      ++k;
    }
    position_ = k;
    return pulse;
  }

 private:
  static constexpr int64_t kUnexaminedAfterPulse = 2;

  std::span<const uint8_t> wave_;
  int64_t position_;
  int64_t limit_;
  uint8_t threshold_;
};

}  // namespace morvandell
