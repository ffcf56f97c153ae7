// Short stretches merged into the silences around them.
#include "decoder/stretch_joining.h"

#include <string>

#include "audio/sample_store.h"

namespace morvandell {
namespace {

constexpr int64_t kMsPerSecond = 1000;

bool IsSilenceAt(const BlockList& list, size_t position) {
  const BlockEntry* entry = list.At(position);
  return entry && entry->IsSilence();
}

// Whether data block `n` is too short for a recording.
bool TooShort(const Measurement& measurement, size_t n, const BlockList& list) {
  const BlockEntry* entry = list.At(measurement.BlockEntryPosition[n]);
  if (!entry) return false;
  const int64_t samples = entry->LastSample - entry->FirstSample + 1;
  return BlockPulses(measurement, n).size() < kFewestRecordingPulses ||
         samples * kMsPerSecond < kShortestRecordingMs * kStoreRate;
}

// Whether data block `other` is a short stretch right beside the one at `position`, one
// silence between them.
bool ShortNeighbour(const Measurement& measurement, size_t other, const BlockList& list,
                    size_t position) {
  if (other >= measurement.BlockEntryPosition.size()) return false;
  const size_t at = measurement.BlockEntryPosition[other];
  return (at + 2 == position || at == position + 2) && TooShort(measurement, other, list);
}

}  // namespace

bool JoinsThePause(const Measurement& measurement, size_t n, const BlockList& list,
                   size_t position) {
  const BlockEntry* entry = list.At(position);
  if (!entry || entry->Placeholder) return false;
  if (!IsSilenceAt(list, position - 1) && !IsSilenceAt(list, position + 1)) return false;
  if (!TooShort(measurement, n, list)) return false;
  // A run of short stretches one after the other (the peaks of a loud hum over the threshold,
  // crackle) is sound the decoder could not read, not a pause: only a lone one joins it.
  return !(n > 0 && ShortNeighbour(measurement, n - 1, list, position)) &&
         !ShortNeighbour(measurement, n + 1, list, position);
}

void JoinPauses(BlockList& list, std::span<const size_t> positions) {
  // From the last: the positions before the one at hand stay where they were.
  for (auto at = positions.rbegin(); at != positions.rend(); ++at) {
    const size_t position = *at;
    const BlockEntry* stretch = list.At(position);
    if (!stretch) continue;
    const bool before = IsSilenceAt(list, position - 1);
    const bool after = IsSilenceAt(list, position + 1);
    if (!before && !after) continue;
    int64_t samples = stretch->LastSample - stretch->FirstSample + 1;
    if (before) samples += DecoderSilenceSamples(*list.At(position - 1));
    if (after) samples += DecoderSilenceSamples(*list.At(position + 1));
    const size_t first = before ? position - 1 : position + 1;
    const std::string key = list.At(first)->Key;
    BlockEntry joined = MakeDecoderSilence(samples, first);
    joined.Key = key;
    *list.At(first) = std::move(joined);
    if (after && before) list.Remove(position + 1);
    list.Remove(position);
  }
}

}  // namespace morvandell
