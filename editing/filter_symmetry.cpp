// Symmetry correction: a worn tape shifts the two halves of a wave unevenly about 128. The scan
// finds each peak and the trough that follows it; the run between them never rises, and is
// moved so that its middle sits on 128 (the lowest sample at 128 - d \ 2, the highest at 128
// plus the rest of the drop d). Samples from a trough to the next peak are left alone, as is a
// peak that no trough follows.
#include <algorithm>

#include "audio/sample_store.h"
#include "editing/signal_filters.h"

namespace morvandell {
namespace {

constexpr int kFullScale = 255;

bool Apply(std::span<uint8_t> samples, SampleRange /*range*/, const Progress& progress) {
  return CorrectSymmetry(samples, progress);
}

// Centres the falling run from the peak at `peak` to the trough at `trough` on 128. The sum
// can pass 255 only at the top (a drop of 255 gives an offset of 1); it never goes below 1.
void CentreFallingEdge(std::span<uint8_t> samples, size_t peak, size_t trough) {
  const int drop = samples[peak] - samples[trough];
  const int offset = kSilenceLevel - drop / 2 - samples[trough];
  for (size_t j = peak; j <= trough; ++j)
    samples[j] = static_cast<uint8_t>(std::min(samples[j] + offset, kFullScale));
}

}  // namespace

bool CorrectSymmetry(std::span<uint8_t> samples, const Progress& progress) {
  if (samples.size() < 4) return true;  // the scan runs from 1 to N - 2
  const size_t last = samples.size() - 3;
  const auto is_peak = [&](size_t i) {
    return samples[i] >= samples[i - 1] && samples[i + 1] < samples[i];
  };
  const auto is_trough = [&](size_t i) {
    return samples[i - 1] >= samples[i] && samples[i] < samples[i + 1];
  };
  // One step per index, each reading the samples as earlier corrections left them. No index
  // is both a peak and a trough, so the trough search can start after the peak.
  ProgressSteps steps(progress, static_cast<int64_t>(last));
  for (size_t i = 1; i <= last; ++i) {
    if (!steps.At(static_cast<int64_t>(i))) return false;
    while (i <= last && !is_peak(i)) ++i;
    const size_t peak = i;
    for (++i; i <= last && !is_trough(i);) ++i;
    if (i > last) return true;
    CentreFallingEdge(samples, peak, i);
  }
  return true;
}

constinit const SignalFilter kSymmetryFilter{.CliName = "symmetry", .Apply = Apply};

}  // namespace morvandell
