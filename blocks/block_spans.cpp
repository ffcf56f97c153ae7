// Turning the block list into spans of the recording.
#include "blocks/block_spans.h"

#include <algorithm>

namespace morvandell {

SpanKind VerdictOf(const BlockEntry& entry) {
  if (entry.Check == BlockCheck::Bad || entry.Suspect) return SpanKind::Bad;
  if (entry.Check == BlockCheck::Ok)
    return entry.RepairedWith.empty() ? SpanKind::Ok : SpanKind::Repaired;
  return SpanKind::NoVerdict;
}

std::vector<BlockSpan> BlockSpans(const BlockList& list, int64_t samples) {
  std::vector<BlockSpan> spans;
  if (samples <= 0) return spans;
  int64_t next = 0;         // first sample not yet covered by a span
  size_t silenceSince = 0;  // a silence entry met since the last data span (1-based), or 0
  const auto gapTo = [&](int64_t end) {  // the stretch before sample `end`
    if (end <= next) return;
    spans.push_back(
        {next, end - 1, silenceSince != 0 ? SpanKind::Silence : SpanKind::Kept, silenceSince, {}});
    next = end;
  };
  size_t position = 0;
  for (const BlockEntry& entry : list) {
    ++position;
    if (entry.IsSilence()) {
      if (silenceSince == 0) silenceSince = position;
      continue;
    }
    if (entry.FirstSample < 0 || entry.LastSample < entry.FirstSample) continue;
    const int64_t first = std::max(entry.FirstSample, next);
    const int64_t last = std::min(entry.LastSample, samples - 1);
    if (last < first) continue;
    gapTo(first);
    std::string label = entry.Key;
    if (entry.Name && !entry.Name->empty()) label += " " + *entry.Name;
    spans.push_back({first, last, VerdictOf(entry), position, std::move(label)});
    next = last + 1;
    silenceSince = 0;
  }
  gapTo(samples);
  return spans;
}

}  // namespace morvandell
