// The block list's edits, checked before any of them changes the list.
#include "session/block_edit.h"

#include <string>
#include <vector>

#include "blocks/block_commands.h"
#include "blocks/tzx_writer.h"
#include "decoder/block_recheck.h"
#include "decoder/block_verdict.h"

namespace morvandell {

// Only SetPause and Invert have their own rules. SilenceBefore, SilenceAfter and Delete need
// nothing more than an entry at the position.
Status CheckBlockEdit(const BlockList& list, const BlockFolder* folder, const BlockEdit& edit) {
  const BlockEntry* entry = list.At(edit.Position);
  if (!entry) return Error{"no entry " + std::to_string(edit.Position) + " in the block list"};
  if (edit.Kind == BlockEditKind::SetPause) {
    if (!entry->IsSilence()) return Error{entry->Key + " is not a silence: it has no pause"};
    // The allowed range includes both ends, so 0 and kLongestPauseMs pass and -1 does not.
    if (edit.PauseMs < 0 || edit.PauseMs > kLongestPauseMs) return Error{kPauseAllowed};
  }
  // A null folder is refused here for Invert. ApplyBlockEdit relies on that when it dereferences
  // `folder`.
  if (edit.Kind == BlockEditKind::Invert &&
      (!ByteCommandsOffered(*entry) || !folder || !folder->Exists(entry->Key)))
    return Error{entry->Key + " is not a decoded data block with a block file"};
  return {};
}

Status ApplyBlockEdit(BlockList& list, const BlockFolder* folder, const BlockEdit& edit) {
  // The check runs again, so this can be called on its own. A refused edit returns before the
  // switch and leaves the list as it was.
  if (const Status allowed = CheckBlockEdit(list, folder, edit); !allowed) return allowed;
  switch (edit.Kind) {
    case BlockEditKind::SetPause:
      SetPause(list, edit.Position, edit.PauseMs);
      break;
    case BlockEditKind::SilenceBefore:
      AddSilenceBefore(list, edit.Position);
      break;
    case BlockEditKind::SilenceAfter:
      AddSilenceAfter(list, edit.Position);
      break;
    case BlockEditKind::Delete:
      list.Remove(edit.Position);
      break;
    case BlockEditKind::Invert: {
      // This cannot be null, because CheckBlockEdit has just found the entry.
      BlockEntry& entry = *list.At(edit.Position);
      // If the inversion fails, the entry keeps its old verdict and name, and the list is not
      // judged again.
      if (const Status inverted = InvertBlockBits(*folder, entry.Key, entry.LastByteBits);
          !inverted)
        return inverted;
      // The bytes changed: the verdict and name of the old ones no longer hold.
      const Result<std::vector<uint8_t>> bytes = folder->Read(entry.Key);
      if (!bytes) return bytes.error();
      RecheckBlock(entry, bytes.value());
      // The whole list is judged again, after this entry's recheck, so the judging sees the
      // verdict of the new bytes.
      JudgeSpectrumBlocks(list, *folder);
      break;
    }
  }
  return {};
}

}  // namespace morvandell
