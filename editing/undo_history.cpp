// The undo history: copies of the recording, a position among them, and the memory budget.
#include "editing/undo_history.h"

#include <new>
#include <string>

#include "common/huge_pages.h"

namespace morvandell {
namespace {

Error NoRoomForCopy(size_t samples) {
  return Error{"Not enough memory for the undo copy of " + std::to_string(samples) +
               " samples: the recording is unchanged."};
}

Error NoRoomToRestore(size_t samples) {
  return Error{"Not enough memory to restore the undo copy of " + std::to_string(samples) +
               " samples: the recording is unchanged."};
}

}  // namespace

size_t UndoHistory::Bytes() const {
  size_t bytes = 0;
  for (const std::vector<uint8_t>& state : states_) bytes += state.size();
  return bytes;
}

void UndoHistory::Clear() {
  std::vector<std::vector<uint8_t>>().swap(states_);
  position_ = 0;
}

Result<std::vector<uint8_t>> UndoHistory::CopyOf(std::span<const uint8_t> samples, size_t kept) {
  size_t kept_bytes = samples.size();
  for (size_t i = 0; i < kept; ++i) kept_bytes += states_[i].size();
  std::vector<uint8_t> copy;
  // Over budget the oldest copy goes anyway: its buffer takes the new copy without allocating.
  if (kept > 0 && kept_bytes > budget_ && states_.front().capacity() >= samples.size()) {
    copy = std::move(states_.front());
    states_.erase(states_.begin());
    --position_;
  } else {
    try {
      copy.reserve(samples.size());
    } catch (const std::bad_alloc&) {
      return NoRoomForCopy(samples.size());
    }
    AdviseHugePages(copy.data(), copy.capacity());
  }
  copy.assign(samples.begin(), samples.end());
  return copy;
}

Status UndoHistory::Push(std::span<const uint8_t> samples) {
  // The copies before the position survive; the one at it and after it are Redo's.
  try {
    states_.reserve(position_ + 1);
  } catch (const std::bad_alloc&) {
    return NoRoomForCopy(samples.size());
  }
  Result<std::vector<uint8_t>> copy = CopyOf(samples, position_);
  if (!copy) return copy.error();
  states_.resize(position_);
  states_.push_back(std::move(copy).value());
  position_ = states_.size();
  TrimOldest();
  return {};
}

Status UndoHistory::Undo(std::span<const uint8_t> live, const Restore& restore) {
  if (states_.empty()) return {};
  const bool keep_live = position_ == states_.size();
  std::vector<uint8_t> live_copy;
  if (keep_live) {
    try {
      states_.reserve(states_.size() + 1);
      live_copy.reserve(live.size());
      AdviseHugePages(live_copy.data(), live_copy.capacity());
      live_copy.assign(live.begin(), live.end());
    } catch (const std::bad_alloc&) {
      return NoRoomForCopy(live.size());
    }
  }
  const size_t target = position_ == 0 ? 0 : position_ - 1;
  if (!restore(states_[target])) return NoRoomToRestore(states_[target].size());
  // Room was reserved, so this cannot throw. The kept recording may take the history over
  // budget by one copy until the next edit.
  if (keep_live) states_.push_back(std::move(live_copy));
  position_ = target;
  return {};
}

Status UndoHistory::Redo(const Restore& restore) {
  if (!CanRedo()) return {};
  if (!restore(states_[position_ + 1])) return NoRoomToRestore(states_[position_ + 1].size());
  ++position_;
  return {};
}

Status UndoHistory::RestoreCurrent(const Restore& restore) const {
  if (states_.empty()) return {};
  const size_t current = position_ == states_.size() ? position_ - 1 : position_;
  if (!restore(states_[current])) return NoRoomToRestore(states_[current].size());
  return {};
}

const std::vector<uint8_t>& UndoHistory::Latest() const {
  static const std::vector<uint8_t> kNone;
  return states_.empty() ? kNone : states_.back();
}

void UndoHistory::TrimOldest() {
  size_t bytes = Bytes();
  while (bytes > budget_ && position_ > 0 && states_.size() > 1) {
    bytes -= states_.front().size();
    states_.erase(states_.begin());
    --position_;
  }
}

}  // namespace morvandell
