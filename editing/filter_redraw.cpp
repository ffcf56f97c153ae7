// Resynthesis: every wave, measured from one downward crossing of 128 to the next, is replaced
// by one clean sine cycle of the same length that falls first, with the amplitude of the
// highest sample since the last upward crossing. Samples within 2 of 128 become 128 and cross
// nothing. A cycle of 2 samples or less, or of 50 or more, becomes silence. The start of a
// cycle moves only at downward crossings, so the half cycle drawn at an upward crossing is
// overwritten by the next full one; it survives only after the last downward crossing.
#include <algorithm>
#include <array>
#include <cmath>

#include "audio/sample_store.h"
#include "editing/signal_filters.h"

namespace morvandell {
namespace {

constexpr int kDeadBandLow = 126;  // samples in 126..130 count as silence
constexpr int kDeadBandHigh = 130;
constexpr int64_t kShortestCycle = 3;
constexpr int64_t kLongestCycle = 49;
constexpr int kLargestAmplitude = 100;  // a full-scale wave is drawn at 128 +- 100
constexpr double kRate = kStoreRate;

bool Apply(std::span<uint8_t> samples, SampleRange /*range*/, const Progress& progress) {
  return RedrawHarmonics(samples, progress);
}

// The turn per sample of a cycle of `length` samples, taken through the whole frequency at
// 22050 samples per second (so a length that does not divide 22050 turns slightly short).
struct Rotation {
  double cw = 1;
  double sw = 0;
};

Rotation RotationFor(int length) {
  const float frequency = static_cast<float>(std::floor(kRate / length));
  const double pi = 4 * std::atan(1.0);
  const double omega = 2 * pi * frequency / kRate;
  return {std::cos(omega), std::sin(omega)};
}

// Draws the cycle by turning the point (x, y) from (0, y0): y0 = +1 falls first, -1 rises.
void DrawCycle(std::span<uint8_t> samples, int64_t start, int length, int amplitude_percent,
               double y0, Rotation turn) {
  double x = 0, y = y0;
  for (int k = 0; k < length; ++k) {
    const int64_t at = start + k;
    if (at >= 0 && at < static_cast<int64_t>(samples.size()))
      samples[static_cast<size_t>(at)] =
          static_cast<uint8_t>(std::floor(kSilenceLevel + amplitude_percent * x));
    const double next_x = x * turn.cw - y * turn.sw;
    y = x * turn.sw + y * turn.cw;
    x = next_x;
  }
}

// Redraw_Wav with the turn of its length already known.
uint8_t DrawWave(std::span<uint8_t> samples, int64_t start, uint8_t top, int length,
                 Rotation turn) {
  const bool peak = top >= kSilenceLevel;
  const int amplitude = peak ? top - kSilenceLevel : kSilenceLevel - top;
  DrawCycle(samples, start, length, amplitude * kLargestAmplitude / kSilenceLevel,
            peak ? 1.0 : -1.0, turn);
  return static_cast<uint8_t>(amplitude);
}

// The turns of every cycle length that is redrawn, computed once per run.
using RotationTable = std::array<Rotation, kLongestCycle + 1>;

RotationTable MakeRotationTable() {
  RotationTable table{};
  for (int length = kShortestCycle; length <= kLongestCycle; ++length)
    table[length] = RotationFor(length);
  return table;
}

// The cycle from `start` up to the sample before `end`, drawn around the level `top` when its
// length is within reach, silenced otherwise.
void ReplaceCycle(std::span<uint8_t> samples, int64_t start, int64_t end, int top,
                  const RotationTable& turns) {
  const int64_t length = end - start;
  if (length >= kShortestCycle && length <= kLongestCycle) {
    DrawWave(samples, start, static_cast<uint8_t>(top), static_cast<int>(length),
             turns[static_cast<size_t>(length)]);
  } else {
    std::fill(samples.begin() + start, samples.begin() + end, kSilenceLevel);
  }
}

}  // namespace

uint8_t Redraw_Wav(std::span<uint8_t> samples, int32_t Start, uint8_t Top, int16_t Alf) {
  const Rotation turn = Alf > 0 ? RotationFor(Alf) : Rotation{};
  return DrawWave(samples, Start, Top, Alf, turn);
}

bool RedrawHarmonics(std::span<uint8_t> samples, const Progress& progress) {
  if (samples.size() < 4) return true;  // the scan runs from 1 to N - 2
  const int64_t last = static_cast<int64_t>(samples.size()) - 3;
  const RotationTable turns = MakeRotationTable();
  int64_t start = 0;
  int top = kSilenceLevel, bottom = kSilenceLevel;
  bool positive = samples[0] > kDeadBandHigh;
  ProgressSteps steps(progress, last);
  for (int64_t i = 1; i <= last; ++i) {
    if (!steps.At(i)) return false;
    const int sample = samples[static_cast<size_t>(i)];
    if (sample >= kDeadBandLow && sample <= kDeadBandHigh) {
      samples[static_cast<size_t>(i)] = kSilenceLevel;
      continue;
    }
    top = std::max(top, sample);
    bottom = std::min(bottom, sample);
    if (positive && sample < kSilenceLevel) {
      ReplaceCycle(samples, start, i, top, turns);
      positive = false;
      start = i;
      top = bottom = kSilenceLevel;
    }
    if (!positive && sample > kSilenceLevel) {
      ReplaceCycle(samples, start, i, bottom, turns);
      positive = true;
      top = bottom = kSilenceLevel;
    }
  }
  return true;
}

constinit const SignalFilter kRedrawFilter{.CliName = "redraw", .Apply = Apply};

}  // namespace morvandell
