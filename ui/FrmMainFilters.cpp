// The repair filters of the "Tools" menu: one entry per row of the filter table, each taking
// the undo snapshot, showing the wait panel, running the filter and then the steps its row
// lists (redraws, a measuring run, the beep) in the row's order.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <optional>

#include "editing/signal_filters.h"
#include "editing/undo_snapshot.h"
#include "ui/FrmMain.h"
#include "ui/SoundImage.h"
#include "ui/WaitPanel.h"
#include "ui/widgets/ShowBlocks.h"

namespace morvandell {

void FrmMain::CreateFilterActions() {
  for (const SignalFilter* filter : RegisteredFilters()) {
    // The captions carry no mnemonics: "&" in "low & high" is shown as itself.
    auto* action = new QAction(QString::fromUtf8(filter->Caption).replace('&', "&&"), toolsMenu_);
    action->setObjectName(QString::fromUtf8(filter->MenuName));
    connect(action, &QAction::triggered, this, [this, filter] { RunFilter(*filter); });
  }
}

QAction* FrmMain::FilterAction(const SignalFilter& filter) const {
  return toolsMenu_->findChild<QAction*>(QString::fromUtf8(filter.MenuName),
                                         Qt::FindDirectChildrenOnly);
}

void FrmMain::RunFilter(const SignalFilter& filter) {
  if (IsBusy() || store_.IsEmpty()) return;
  if (!SnapshotTaken(Save_Stat(store_))) return;

  std::optional<WaitPanel::Hold> wait(std::in_place, *waitPanel_);
  LetPendingEventsRun();
  filter.Apply(store_.WaveData, {store_.SelStart, store_.SelEnd});
  for (const AfterFilterStep step : filter.After) {
    switch (step) {
      case AfterFilterStep::RedrawView:
        waveView_->SamplesChanged();
        waveView_->ScrollTo(viewScrollBar_->value());
        break;
      case AfterFilterStep::RefreshDisp:
        Refresh_Disp();
        break;
      case AfterFilterStep::RefreshBlocs:
        blockBar_->Refresh_Blocs();
        break;
      case AfterFilterStep::Reconvert:
        MeasureWholeRecording();
        break;
      case AfterFilterStep::HideWait:
        wait.reset();
        break;
      case AfterFilterStep::ProcessEvents:
        LetPendingEventsRun();
        break;
      case AfterFilterStep::Beep:
        QApplication::beep();
        break;
    }
  }
}

}  // namespace morvandell
