// The main window's side of the adjust window: opening it with the undo snapshot, and the
// procedures it calls back.
#include <QAction>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "editing/scroll_position.h"
#include "editing/undo_snapshot.h"
#include "ui/FrmMain.h"
#include "ui/SoundImage.h"
#include "ui/adjust/FrmAdjust.h"
#include "ui/widgets/ShowBlocks.h"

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

// The adjust window's edits count as unsaved work.
void FrmMain::SamplesChanged() {
  samplesEdited_ = true;
  Refresh_Disp();
}

void FrmMain::MarksChanged() {
  Refresh_Disp();
  blockBar_->Refresh_Blocs();
}

// The view's scroll bar moves in steps of ScrollRatio samples; its handler sets the view's
// start. A position past the bar's end is passed over; the view is redrawn either way.
void FrmMain::BringIntoView(int64_t sample) {
  if (store_.ScrollRatio <= 0) return;
  const int64_t first = std::max<int64_t>(sample, 1);
  const auto position = static_cast<int64_t>(std::floor(first / store_.ScrollRatio));
  if (position <= ScrollBarMaximumFor(store_.HighestIndex()))
    viewScrollBar_->setValue(static_cast<int>(position));
  Refresh_Disp();
}

void FrmMain::Select(int32_t SelStart, int32_t SelEnd) {
  store_.SelStart = SelStart;
  store_.SelEnd = SelEnd;
  waveView_->SetSelectionVisible(SelStart != 0 || SelEnd != 0);
  Refresh_Disp();
  SetSelectionGroupEnabled(SelStart != 0 && SelEnd != 0);
}

}  // namespace morvandell
