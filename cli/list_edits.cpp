// Runs the decode command's list edits on the session's block list.
#include "cli/list_edits.h"

namespace morvandell::cli {

namespace {

// Each list edit kind maps to the block edit kind of the same name. Delete breaks out of the
// switch to the return below it, which also serves any value outside the enumerators.
BlockEditKind KindOf(ListEditKind kind) {
  switch (kind) {
    case ListEditKind::SetPause:
      return BlockEditKind::SetPause;
    case ListEditKind::SilenceBefore:
      return BlockEditKind::SilenceBefore;
    case ListEditKind::SilenceAfter:
      return BlockEditKind::SilenceAfter;
    case ListEditKind::Invert:
      return BlockEditKind::Invert;
    case ListEditKind::Delete:
      break;
  }
  return BlockEditKind::Delete;
}

}  // namespace

Status ApplyListEdits(const std::vector<ListEdit>& edits, Session& session) {
  for (const ListEdit& edit : edits) {
    const size_t position = session.Blocks().PositionOf(edit.key);
    // A position of 0 is taken as the key not being in the list.
    if (position == 0) return Error{"no entry " + edit.key + " in the block list"};
    const Result<Changes> applied = session.EditBlock({KindOf(edit.kind), position, edit.pause_ms});
    // Stops at the first edit the session refuses; the edits already applied stay in the session.
    if (!applied) return applied.error();
  }
  return {};
}

}  // namespace morvandell::cli
