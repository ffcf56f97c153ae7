// The question asked before a load, a drop or the way out throws away work not yet saved:
// edited samples ("Save Wav as ...") and an edited block list ("Save Binarys.").
#include "ui/FrmMain.h"

namespace morvandell {

bool FrmMain::MayDiscardUnsavedWork() {
  return MayDiscard(session_.SamplesUnsaved(), tr("Unsaved recording"),
                    tr("The recording has edits that are not saved. Save it first?"),
                    &FrmMain::SaveWavAs) &&
         MayDiscard(session_.BlocksUnsaved(), tr("Unsaved block list"),
                    tr("The block list has edits that are not saved in an image. Save it first?"),
                    &FrmMain::SaveTapeImage);
}

// Save goes on only once the save has written its file; a save cancelled or failed keeps
// everything, as Cancel does.
bool FrmMain::MayDiscard(bool unsaved, const QString& title, const QString& text,
                         bool (FrmMain::*save)()) {
  if (!unsaved) return true;
  switch (prompts_.AskToSave({this, title, text})) {
    case UnsavedAnswer::Save:
      return (this->*save)();
    case UnsavedAnswer::Discard:
      return true;
    case UnsavedAnswer::Cancel:
      break;
  }
  return false;
}

}  // namespace morvandell
