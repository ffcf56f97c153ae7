// Runs the decode command's list edits on the decoded list and its block folder.
#include "cli/list_edits.h"

#include "blocks/block_commands.h"

namespace morvandell::cli {

namespace {

Status ApplyListEdit(const ListEdit& edit, BlockList& list, const BlockFolder& folder) {
  const size_t position = list.PositionOf(edit.key);
  const BlockEntry* entry = list.At(position);
  if (!entry) return Error{"no entry " + edit.key + " in the block list"};
  switch (edit.kind) {
    case ListEditKind::SetPause:
      if (!entry->IsSilence()) return Error{edit.key + " is not a silence: it has no pause"};
      SetPause(list, position, edit.pause_ms);
      return {};
    case ListEditKind::SilenceBefore:
      AddSilenceBefore(list, position);
      return {};
    case ListEditKind::SilenceAfter:
      AddSilenceAfter(list, position);
      return {};
    case ListEditKind::Delete:
      list.Remove(position);
      return {};
    case ListEditKind::Invert:
      if (!ByteCommandsOffered(*entry) || !folder.Exists(edit.key))
        return Error{edit.key + " is not a decoded data block with a block file"};
      return InvertBlockBits(folder, edit.key);
  }
  return {};
}

}  // namespace

Status ApplyListEdits(const std::vector<ListEdit>& edits, BlockList& list,
                      const BlockFolder& folder) {
  for (const ListEdit& edit : edits)
    if (const Status applied = ApplyListEdit(edit, list, folder); !applied) return applied;
  return {};
}

}  // namespace morvandell::cli
