// The main window's side of the adjust window: opening it with the undo step its edits join,
// and the procedures it calls back.
#include <QAction>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "editing/scroll_position.h"
#include "ui/FrmMain.h"
#include "ui/SoundImage.h"
#include "ui/adjust/FrmAdjust.h"
#include "ui/widgets/ShowBlocks.h"

namespace morvandell {

// The window's edits join the step taken here: "Undo." and the window's "Undo" both go back to
// the recording as it was when the window was opened.
void FrmMain::OpenAdjustWindow() {
  if (IsBusy()) return;
  if (const Status taken = session_.TakeStep(); !taken) {
    ShowError(tr("Adjust the signal..."), QString::fromStdString(taken.error().message));
    return;
  }
  ShowUndoState();
  adjustWindow_->Open();
}

void FrmMain::SamplesChanged(const Changes& changes) { Refresh(changes); }

void FrmMain::MarksChanged() {
  Refresh_Disp();
  blockBar_->Refresh_Blocs();
}

// The view's scroll bar moves in steps of ScrollRatio samples; its handler sets the view's
// start. A position past the bar's end is passed over; the view is redrawn either way.
void FrmMain::BringIntoView(int64_t sample) {
  if (view_.ScrollRatio <= 0) return;
  const int64_t first = std::max<int64_t>(sample, 1);
  const auto position = static_cast<int64_t>(std::floor(first / view_.ScrollRatio));
  if (position <= ScrollBarMaximumFor(store_.HighestIndex()))
    viewScrollBar_->setValue(static_cast<int>(position));
  Refresh_Disp();
}

void FrmMain::Select(int32_t SelStart, int32_t SelEnd) {
  view_.SelStart = SelStart;
  view_.SelEnd = SelEnd;
  waveView_->SetSelectionVisible(SelStart != 0 || SelEnd != 0);
  Refresh_Disp();
  PassSelectionOn();
  SetSelectionGroupEnabled(SelStart != 0 && SelEnd != 0);
}

}  // namespace morvandell
