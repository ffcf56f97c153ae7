// Block list model, silence keys and texts.
#include "blocks/block_list.h"

#include <algorithm>

#include "common/numbers.h"

namespace morvandell {
namespace {
constexpr int kDecoderSamplesPerMs = 22;  // pause = samples / 22 (not 22.05), as the lists show
constexpr double kSamplesPerSecond = 22050.0;
}  // namespace

int64_t BlockEntry::TagNumber() const { return LeadingWholeNumber(Tag); }

BlockEntry& BlockList::Append(BlockEntry entry) {
  entries_.push_back(std::move(entry));
  return entries_.back();
}

BlockEntry& BlockList::Insert(size_t position, BlockEntry entry) {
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

size_t BlockList::PositionOf(std::string_view key) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].Key == key) return i + 1;
  return 0;
}

int64_t BlockNumberOf(std::string_view key) {
  return key.size() > 3 ? LeadingWholeNumber(key.substr(3)) : 0;
}

std::string Get_Sil_Index(const BlockList& list) {
  int64_t largest = 0;
  for (const BlockEntry& entry : list)
    if (entry.Key.find("SIL") != std::string::npos)
      largest = std::max(largest, BlockNumberOf(entry.Key));
  return "SIL" + std::to_string(largest + 1);
}

BlockEntry MakeDecoderSilence(int64_t samples, size_t position) {
  BlockEntry entry;
  entry.TypeText = "Silence:";
  entry.CodesText = FormatTenths(static_cast<double>(samples) / kSamplesPerSecond) + " s.";
  entry.Key = "SIL" + std::to_string(position);
  entry.Tag = std::to_string(samples / kDecoderSamplesPerMs);
  return entry;
}

BlockEntry MakeUserSilence(const BlockList& list) {
  BlockEntry entry;
  entry.TypeText = "Silence:";
  entry.CodesText = "3, s.";
  entry.Key = Get_Sil_Index(list);
  entry.Tag = "3000";
  return entry;
}

}  // namespace morvandell
