// The recordings "Undo." and "Redo." step through: a copy of the samples taken before each
// edit, with what the owner keeps beside them (the session: the block list of that moment), the
// most recent ones kept within a memory budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "common/result.h"

namespace morvandell {

// Held copies may take this much memory together; the oldest go first, the newest always stays.
inline constexpr size_t kUndoBudgetBytes = size_t{1} << 30;

// The errors of a copy that cannot be made or restored, and a copy of the samples in fresh
// memory (huge pages advised).
Error NoRoomForUndoCopy(size_t samples);
Error NoRoomToRestoreUndoCopy(size_t samples);
Result<std::vector<uint8_t>> FreshUndoCopy(std::span<const uint8_t> samples);

// Nothing kept beside the samples.
struct NoUndoExtra {};

// One step of the history: the samples and what was kept with them.
template <class Extra>
struct UndoStep {
  std::vector<uint8_t> Samples;
  Extra Kept;
};

template <class Extra>
class UndoHistoryOf {
 public:
  using State = UndoStep<Extra>;
  // Puts `state` in place of the recording; false when memory runs out, the recording then
  // left as it was.
  using Restore = std::function<bool(const State& state)>;

  explicit UndoHistoryOf(size_t budget_bytes = kUndoBudgetBytes) : budget_(budget_bytes) {}

  bool CanUndo() const { return !states_.empty(); }
  bool CanRedo() const { return position_ + 1 < states_.size(); }
  size_t Count() const { return states_.size(); }
  size_t Bytes() const {
    size_t bytes = 0;
    for (const State& state : states_) bytes += state.Samples.size();
    return bytes;
  }
  void Clear() {
    std::vector<State>().swap(states_);
    position_ = 0;
  }

  // Keeps a copy of `samples`, the recording before an edit, with `kept`. What Redo could have
  // brought back is forgotten, and the oldest copies while the budget is exceeded. Where the
  // copy cannot be allocated the error says so and the history is as it was.
  Status Push(std::span<const uint8_t> samples, Extra kept = {}) {
    // The copies before the position survive; the one at it and after it are Redo's.
    try {
      states_.reserve(position_ + 1);
    } catch (const std::bad_alloc&) {
      return NoRoomForUndoCopy(samples.size());
    }
    Result<std::vector<uint8_t>> copy = CopyOf(samples, position_);
    if (!copy) return copy.error();
    states_.resize(position_);
    states_.push_back({std::move(copy).value(), std::move(kept)});
    position_ = states_.size();
    TrimOldest();
    return {};
  }

  // Push with the copy already made (FreshUndoCopy), for an edit that keeps its copy aside until
  // it knows it went through. An error when there is no room for the entry; the history and
  // `copy` are then as they were.
  Status PushCopy(std::vector<uint8_t>&& copy, Extra kept = {}) {
    try {
      states_.reserve(position_ + 1);
    } catch (const std::bad_alloc&) {
      return NoRoomForUndoCopy(copy.size());
    }
    states_.resize(position_);
    states_.push_back({std::move(copy), std::move(kept)});
    position_ = states_.size();
    TrimOldest();
    return {};
  }

  // One step back: restores the copy taken before the last edit not yet undone; at the oldest
  // copy, that copy again. The recording as it is (`live`, with `live_kept`) is kept first for
  // Redo when it is newer than every copy. Nothing happens without a copy; on an error nothing
  // changed.
  Status Undo(std::span<const uint8_t> live, const Restore& restore, Extra live_kept = {}) {
    if (states_.empty()) return {};
    const bool keep_live = position_ == states_.size();
    std::vector<uint8_t> live_copy;
    if (keep_live) {
      try {
        states_.reserve(states_.size() + 1);
      } catch (const std::bad_alloc&) {
        return NoRoomForUndoCopy(live.size());
      }
      Result<std::vector<uint8_t>> copy = FreshUndoCopy(live);
      if (!copy) return copy.error();
      live_copy = std::move(copy).value();
    }
    const size_t target = position_ == 0 ? 0 : position_ - 1;
    if (!restore(states_[target])) return NoRoomToRestoreUndoCopy(states_[target].Samples.size());
    // Room was reserved, so this cannot throw. The kept recording may take the history over
    // budget by one copy until the next edit.
    if (keep_live) states_.push_back({std::move(live_copy), std::move(live_kept)});
    position_ = target;
    return {};
  }

  // One step forward after Undo; nothing happens when there is nothing to redo.
  Status Redo(const Restore& restore) {
    if (!CanRedo()) return {};
    if (!restore(states_[position_ + 1]))
      return NoRoomToRestoreUndoCopy(states_[position_ + 1].Samples.size());
    ++position_;
    return {};
  }

  // Restores the copy the history stands at without stepping: the latest copy taken while
  // nothing is undone, else the recording the last Undo or Redo gave.
  Status RestoreCurrent(const Restore& restore) const {
    if (states_.empty()) return {};
    const size_t current = position_ == states_.size() ? position_ - 1 : position_;
    if (!restore(states_[current])) return NoRoomToRestoreUndoCopy(states_[current].Samples.size());
    return {};
  }

  // The most recent copy held (empty when none), for checks.
  const std::vector<uint8_t>& Latest() const {
    static const std::vector<uint8_t> kNone;
    return states_.empty() ? kNone : states_.back().Samples;
  }

 private:
  // Drops the oldest copies while over budget, keeping the copy at position_ and all after it.
  void TrimOldest() {
    size_t bytes = Bytes();
    while (bytes > budget_ && position_ > 0 && states_.size() > 1) {
      bytes -= states_.front().Samples.size();
      states_.erase(states_.begin());
      --position_;
    }
  }

  // Copies `samples` into a buffer, reusing the oldest copy's when the budget would drop it.
  Result<std::vector<uint8_t>> CopyOf(std::span<const uint8_t> samples, size_t kept) {
    size_t kept_bytes = samples.size();
    for (size_t i = 0; i < kept; ++i) kept_bytes += states_[i].Samples.size();
    // Over budget the oldest copy goes anyway: its buffer takes the new copy without allocating.
    if (kept > 0 && kept_bytes > budget_ && states_.front().Samples.capacity() >= samples.size()) {
      std::vector<uint8_t> copy = std::move(states_.front().Samples);
      states_.erase(states_.begin());
      --position_;
      copy.assign(samples.begin(), samples.end());
      return copy;
    }
    return FreshUndoCopy(samples);
  }

  std::vector<State> states_;
  // The copy the recording was last restored to; states_.size() when the recording is newer
  // than every copy (nothing undone since the last edit).
  size_t position_ = 0;
  size_t budget_;
};

// The history of the window's sample store: samples only.
using UndoHistory = UndoHistoryOf<NoUndoExtra>;

}  // namespace morvandell
