// Block list model and silence keys.
#include "blocks/block_list.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"

namespace morvandell {
namespace {
constexpr int kDecoderSamplesPerMs = 22;  // pause = samples / 22 (not 22.05), as the lists show
constexpr double kSamplesPerSecond = 22050.0;
constexpr int64_t kUserSilenceMs = 3000;
}  // namespace

BlockEntry& BlockList::Append(BlockEntry entry) {
  entries_.push_back(std::move(entry));
  return entries_.back();
}

BlockEntry& BlockList::Insert(size_t position, BlockEntry entry) {
  // Out-of-range positions are pulled into 1..size()+1 rather than refused: 0 inserts at the
  // front, and with 3 entries position 9 becomes 4 and appends.
  position = std::clamp<size_t>(position, 1, entries_.size() + 1);
  return *entries_.insert(entries_.begin() + static_cast<ptrdiff_t>(position - 1),
                          std::move(entry));
}

void BlockList::Remove(size_t position) {
  if (position >= 1 && position <= entries_.size())
    entries_.erase(entries_.begin() + static_cast<ptrdiff_t>(position - 1));
}

BlockEntry* BlockList::At(size_t position) {
  return position >= 1 && position <= entries_.size() ? &entries_[position - 1] : nullptr;
}

const BlockEntry* BlockList::At(size_t position) const {
  return position >= 1 && position <= entries_.size() ? &entries_[position - 1] : nullptr;
}

BlockEntry* BlockList::FindKey(std::string_view key) {
  const size_t position = PositionOf(key);
  return position ? &entries_[position - 1] : nullptr;
}

const BlockEntry* BlockList::FindKey(std::string_view key) const {
  const size_t position = PositionOf(key);
  return position ? &entries_[position - 1] : nullptr;
}

// A linear scan returns the first match as i + 1, so 0 stays free to mean absent, which FindKey
// turns into nullptr.
size_t BlockList::PositionOf(std::string_view key) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].Key == key) return i + 1;
  return 0;
}

int64_t BlockNumberOf(std::string_view key) {
  // Keys of three characters or fewer give 0; otherwise the text after the prefix goes to
  // LeadingWholeNumber, so SIL7 and DTA7 both give 7.
  return key.size() > 3 ? LeadingWholeNumber(key.substr(3)) : 0;
}

std::string Get_Sil_Index(const BlockList& list) {
  // Starting at 0 makes a list with no silences yield SIL1; only silence keys count, so with SIL2
  // and SIL5 present the result is SIL6.
  int64_t largest = 0;
  for (const BlockEntry& entry : list)
    if (entry.IsSilence()) largest = std::max(largest, BlockNumberOf(entry.Key));
  return "SIL" + std::to_string(largest + 1);
}

BlockEntry MakeDecoderSilence(int64_t samples, size_t position) {
  BlockEntry entry;
  entry.Kind = EntryKind::Silence;
  entry.Key = "SIL" + std::to_string(position);
  // Integer division truncates: 22050 samples give PauseMs 1002, while ShownSeconds is exactly
  // 1.0.
  entry.PauseMs = samples / kDecoderSamplesPerMs;
  entry.ShownSeconds = static_cast<double>(samples) / kSamplesPerSecond;
  return entry;
}

int64_t DecoderSilenceSamples(const BlockEntry& silence) {
  // Samples come back from ShownSeconds, not PauseMs, which was truncated and may be retyped: 1.0
  // s gives 22050.
  return std::llround(silence.ShownSeconds * kSamplesPerSecond);
}

BlockEntry MakeUserSilence(const BlockList& list) {
  BlockEntry entry;
  entry.Kind = EntryKind::Silence;
  entry.Key = Get_Sil_Index(list);
  entry.PauseMs = kUserSilenceMs;
  entry.ShownSeconds = kUserSilenceMs / 1000.0;
  // Inserted makes CodesText show the fixed 3, s. label, while PauseMs 3000 is what an image gets.
  entry.Inserted = true;
  return entry;
}

BlockEntry MakeDataEntry(std::string key, FamilyCode family) {
  BlockEntry entry;
  entry.Key = std::move(key);
  entry.Family = family;
  return entry;
}

}  // namespace morvandell
