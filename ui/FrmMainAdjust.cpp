// The main window's side of the adjust window: opening it with the undo snapshot, and the
// procedures it calls back.
#include <QAction>
#include <QScrollBar>

#include "blocks/ShowBlocks.h"
#include "editing/FrmAdjust.h"
#include "editing/undo_snapshot.h"
#include "ui/FrmMain.h"
#include "ui/SoundImage.h"

namespace morvandell {

// The window's edits take no snapshot of their own: "Undo." and the window's "Undo" both go
// back to the recording as it was when the window was opened.
void FrmMain::OpenAdjustWindow() {
  if (IsBusy()) return;
  if (const Status taken = Save_Stat(store_); !taken) {
    ShowError(tr("Adjust the signal..."), QString::fromStdString(taken.error().message));
    return;
  }
  ShowUndoState();
  adjustWindow_->Open();
}

void FrmMain::Refresh_Blocs() { blockBar_->Refresh_Blocs(); }

void FrmMain::SetViewScroll(int value) { viewScrollBar_->setValue(value); }

void FrmMain::Select(int32_t SelStart, int32_t SelEnd) {
  store_.SelStart = SelStart;
  store_.SelEnd = SelEnd;
  waveView_->SetSelectionVisible(SelStart != 0 || SelEnd != 0);
  Refresh_Disp();
  SetSelectionGroupEnabled(SelStart != 0 && SelEnd != 0);
}

}  // namespace morvandell
