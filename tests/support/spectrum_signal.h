// Test and benchmark helper: renders Spectrum ROM blocks as a square wave of unsigned 8-bit
// samples at 22050 per second (128 = silence), with the ROM's timings in T-states.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace morvandell::testing {

inline constexpr int kHeaderPilotHalfWaves = 8063;
inline constexpr int kDataPilotHalfWaves = 3223;

// A TAP block body: flag, payload, checksum (the exclusive-or of flag and payload).
inline std::vector<uint8_t> TapBody(uint8_t flag, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> body;
  body.reserve(payload.size() + 2);
  body.push_back(flag);
  for (uint8_t byte : payload) body.push_back(byte);
  uint8_t sum = 0;
  for (uint8_t byte : body) sum ^= byte;
  body.push_back(sum);
  return body;
}

// A 19-byte header body for a CODE file of ten name characters.
inline std::vector<uint8_t> HeaderBody(const char (&name)[11], uint16_t length) {
  std::vector<uint8_t> payload{3};
  for (int i = 0; i < 10; ++i) payload.push_back(static_cast<uint8_t>(name[i]));
  const uint16_t words[] = {length, 32768, 32768};
  for (uint16_t word : words) {
    payload.push_back(static_cast<uint8_t>(word & 0xFF));
    payload.push_back(static_cast<uint8_t>(word >> 8));
  }
  return TapBody(0x00, payload);
}

class SquareTape {
 public:
  // `speed` above 1 plays the tape faster (shorter waves), as a recorder off speed would.
  explicit SquareTape(int amplitude = 100, bool start_high = true, double speed = 1.0)
      : samples_per_tstate_(kSamplesPerTState / speed), amplitude_(amplitude), high_(start_high) {}

  void HalfWave(int tstates) {
    due_ += tstates * samples_per_tstate_;
    const auto until = static_cast<size_t>(due_ + 0.5);
    const uint8_t level = static_cast<uint8_t>(high_ ? 128 + amplitude_ : 128 - amplitude_);
    if (until > samples_.size()) samples_.resize(until, level);
    high_ = !high_;
  }
  void Silence(size_t count) {
    samples_.resize(samples_.size() + count, 128);
    due_ = static_cast<double>(samples_.size());
  }
  void Pilot(int half_waves) {
    for (int i = 0; i < half_waves; ++i) HalfWave(kPilot);
  }
  void Sync() {
    HalfWave(kSync1);
    HalfWave(kSync2);
  }
  // Each byte's bits from its high bit on; of the last byte only `last_byte_bits`.
  void Bits(const std::vector<uint8_t>& bytes, int last_byte_bits = 8) {
    for (size_t i = 0; i < bytes.size(); ++i)
      for (int bit = 7; bit >= (i + 1 == bytes.size() ? 8 - last_byte_bits : 0); --bit) {
        const uint8_t byte = bytes[i];
        const int t = (byte >> bit) & 1 ? kOne : kZero;
        HalfWave(t);
        HalfWave(t);
      }
  }
  // A whole ROM block: pilot, sync, bits, then `pause` silent samples.
  void Block(const std::vector<uint8_t>& body, size_t pause = 22050) {
    Pilot(body.at(0) < 0x80 ? kHeaderPilotHalfWaves : kDataPilotHalfWaves);
    Sync();
    Bits(body);
    Silence(pause);
  }
  std::vector<uint8_t>& samples() { return samples_; }

 private:
  static constexpr double kSamplesPerTState = 22050.0 / 3500000.0;
  static constexpr int kPilot = 2168, kSync1 = 667, kSync2 = 735, kZero = 855, kOne = 1710;
  std::vector<uint8_t> samples_;
  double samples_per_tstate_;
  double due_ = 0;
  int amplitude_;
  bool high_;
};

// `count` samples of hiss about the silence level (standard deviation 7): at the threshold 140
// it gives many pulses of one and two samples.
inline std::vector<uint8_t> Hiss(size_t count) {
  std::mt19937 random(3);
  std::normal_distribution<double> hiss(128, 7);
  std::vector<uint8_t> samples(count);
  for (uint8_t& sample : samples)
    sample = static_cast<uint8_t>(std::clamp(std::lround(hiss(random)), 0L, 255L));
  return samples;
}

// Adds hiss of standard deviation `deviation` to every sample (clipped to 0..255).
inline void AddHiss(std::vector<uint8_t>& samples, double deviation, unsigned seed = 7) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0, deviation);
  for (uint8_t& sample : samples)
    sample = static_cast<uint8_t>(std::clamp(std::lround(sample + noise(random)), 0L, 255L));
}

// A header and a data block 0.3 s before the end, under hiss of 3, as a recorder dubbed them:
// at `scale` times the level (below 0: polarity turned) and `speed` times the speed. A program
// dubbed 5 dB under a louder one (scale -0.562) is taken for the louder one's hiss by the
// automatic threshold.
inline std::vector<uint8_t> DubbedProgram(const std::vector<uint8_t>& header,
                                          const std::vector<uint8_t>& data, double scale,
                                          double speed, unsigned seed) {
  SquareTape tape(100, true, speed);
  tape.Silence(5000);
  tape.Block(header);
  tape.Block(data, 22050 * 3 / 10);
  std::vector<uint8_t> samples = tape.samples();
  AddHiss(samples, 3, seed);
  for (uint8_t& sample : samples)
    sample = static_cast<uint8_t>(std::clamp(std::lround(128 + (sample - 128) * scale), 0L, 255L));
  return samples;
}

// A band limit as a recorder may have it: the short pulse after each long one keeps only two
// samples at or above the threshold 140, the rest falling to 135.
inline void WeakenShortPulsesAfterLongOnes(std::vector<uint8_t>& samples) {
  size_t previous_run = 0;
  for (size_t i = 0; i < samples.size();) {
    size_t end = i;
    while (end < samples.size() && samples[end] >= 140) ++end;
    const size_t run = end - i;
    if (run > 0 && run <= 6 && previous_run >= 9)
      std::fill(samples.begin() + static_cast<ptrdiff_t>(i) + 2, samples.begin() + end, 135);
    if (run > 0) previous_run = run;
    i = std::max(end, i + 1);
  }
}

}  // namespace morvandell::testing
