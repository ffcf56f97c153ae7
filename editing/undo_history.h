// The recordings "Undo." and "Redo." step through: a copy of the samples taken before each
// edit, the most recent ones kept within a memory budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "common/result.h"

namespace morvandell {

// Held copies may take this much memory together; the oldest go first, the newest always stays.
inline constexpr size_t kUndoBudgetBytes = size_t{1} << 30;

class UndoHistory {
 public:
  // Puts `state` in place of the recording; false when memory runs out, the recording then
  // left as it was.
  using Restore = std::function<bool(const std::vector<uint8_t>& state)>;

  explicit UndoHistory(size_t budget_bytes = kUndoBudgetBytes) : budget_(budget_bytes) {}

  bool CanUndo() const { return !states_.empty(); }
  bool CanRedo() const { return position_ + 1 < states_.size(); }
  size_t Count() const { return states_.size(); }
  size_t Bytes() const;
  void Clear();

  // Keeps a copy of `samples`, the recording before an edit. What Redo could have brought back
  // is forgotten, and the oldest copies while the budget is exceeded. Where the copy cannot be
  // allocated the error says so and the history is as it was.
  Status Push(std::span<const uint8_t> samples);

  // One step back: restores the copy taken before the last edit not yet undone; at the oldest
  // copy, that copy again. The recording as it is (`live`) is kept first for Redo when it is
  // newer than every copy. Nothing happens without a copy; on an error nothing changed.
  Status Undo(std::span<const uint8_t> live, const Restore& restore);

  // One step forward after Undo; nothing happens when there is nothing to redo.
  Status Redo(const Restore& restore);

  // Restores the copy the history stands at without stepping: the latest copy taken while
  // nothing is undone, else the recording the last Undo or Redo gave.
  Status RestoreCurrent(const Restore& restore) const;

  // The most recent copy held (empty when none), for checks.
  const std::vector<uint8_t>& Latest() const;

 private:
  // Drops the oldest copies while over budget, keeping the copy at position_ and all after it.
  void TrimOldest();
  // Copies `samples` into a buffer, reusing the oldest copy's when the budget would drop it.
  Result<std::vector<uint8_t>> CopyOf(std::span<const uint8_t> samples, size_t kept);

  std::vector<std::vector<uint8_t>> states_;
  // The copy the recording was last restored to; states_.size() when the recording is newer
  // than every copy (nothing undone since the last edit).
  size_t position_ = 0;
  size_t budget_;
};

}  // namespace morvandell
