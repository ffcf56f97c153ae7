// The splicing of entries from another decoding into a list and its block folder.
#include "decoder/list_splice.h"

#include <algorithm>
#include <string>

namespace morvandell {

// Only a data entry whose key names an existing file gets bytes; a failed read leaves them empty
// without an error.
SplicedEntry WithBytes(BlockEntry entry, const BlockFolder& folder) {
  SplicedEntry spliced{std::move(entry), {}};
  const std::string& key = spliced.entry.Key;
  if (spliced.entry.IsData() && folder.Exists(key)) {
    Result<std::vector<uint8_t>> bytes = folder.Read(key);
    if (bytes) spliced.bytes = std::move(bytes).value();
  }
  return spliced;
}

std::pair<int64_t, int64_t> DecodedRange(const SampleStore& store, const ConvertInputs& decoding) {
  const int64_t size = static_cast<int64_t>(store.WaveData.size());
  // Without a selection the range stops one short of the store's size, leaving out the spare last
  // sample: 1000 samples give {0, 999}, none give {0, 0}.
  if (!decoding.Selection) return {0, std::max<int64_t>(size - 1, 0)};
  const int64_t begin = std::clamp<int64_t>(decoding.Selection->Start.value_or(0), 0, size);
  // A missing or earlier end is clamped to begin, giving an empty range.
  const int64_t end = std::clamp<int64_t>(decoding.Selection->End.value_or(0), begin, size);
  return {begin, end};
}

void ShiftToRecording(BlockEntry& entry, int64_t begin) {
  if (!entry.IsData()) return;
  // Negative sample numbers are left as they are; 10 in a copy begun at 5000 becomes 5010.
  if (entry.FirstSample >= 0) entry.FirstSample += begin;
  if (entry.LastSample >= 0) entry.LastSample += begin;
}

Status RewriteList(std::vector<SplicedEntry>& entries, BlockList& list, const BlockFolder& folder) {
  list.Clear();
  if (const Status killed = folder.Kill_Tmp_files(); !killed) return killed;
  size_t block = 0;
  for (SplicedEntry& spliced : entries) {
    BlockEntry& entry = spliced.entry;
    // Data entries count from 0 and silences take the position they are about to fill, so the keys
    // run DTA0, SIL2, DTA1.
    entry.Key = (entry.IsData() ? "DTA" + std::to_string(block++)
                                : "SIL" + std::to_string(list.size() + 1));
    // Bytes shorter than two get no file; a failed write returns with only the earlier entries
    // appended.
    if (spliced.bytes.size() >= 2)
      if (const Status written = folder.Write(entry.Key, spliced.bytes); !written) return written;
    list.Append(std::move(entry));
  }
  return {};
}

}  // namespace morvandell
