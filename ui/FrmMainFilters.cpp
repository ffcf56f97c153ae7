// The repair filters of the "Tools" menu: one entry per filter the window offers, each taking
// the undo snapshot, showing the wait panel, running the filter and then the steps its menu
// entry lists (redraws, a measuring run, the beep) in that order. The wait panel's Cancel stops
// the filter and leaves the recording as it was.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <optional>
#include <string>

#include "editing/signal_filters.h"
#include "ui/FilterMenu.h"
#include "ui/FrmMain.h"
#include "ui/SoundImage.h"
#include "ui/WaitPanel.h"
#include "ui/widgets/ShowBlocks.h"

namespace morvandell {

// What each filter does, for the status bar.
QString FrmMain::FilterTip(const SignalFilter& filter) {
  if (&filter == &kReverseFilter) return tr("Mirror the whole recording about the silence level.");
  if (&filter == &kReverseRangeFilter) return tr("Mirror the selection about the silence level.");
  if (&filter == &kSymmetryFilter) return tr("Centre each wave's halves on the silence level.");
  if (&filter == &kCleanFilter) return tr("Flatten hum, drift and near-constant stretches.");
  if (&filter == &kRedrawFilter) return tr("Replace every wave by a clean sine of its length.");
  if (&filter == &kStretchFilter) return tr("Stretch the levels to the full height.");
  return {};
}

void FrmMain::CreateFilterActions() {
  for (const SignalFilter* filter : RegisteredFilters()) {
    const FilterMenuEntry* entry = MenuEntryOf(*filter);
    if (!entry) continue;
    // The captions carry no mnemonics: "&" in "low & high" is shown as itself.
    auto* action = new QAction(tr(entry->Caption).replace('&', "&&"), toolsMenu_);
    action->setObjectName(entry->MenuName);
    action->setStatusTip(FilterTip(*filter));
    connect(action, &QAction::triggered, this, [this, entry] { RunFilter(*entry); });
  }
}

QAction* FrmMain::FilterAction(const SignalFilter& filter) const {
  const FilterMenuEntry* entry = MenuEntryOf(filter);
  return entry ? toolsMenu_->findChild<QAction*>(entry->MenuName, Qt::FindDirectChildrenOnly)
               : nullptr;
}

void FrmMain::RunFilter(const FilterMenuEntry& entry) {
  const SignalFilter& filter = *entry.Filter;
  if (IsBusy() || store_.IsEmpty()) return;
  std::optional<WaitPanel::Hold> wait(std::in_place, *waitPanel_);
  LetPendingEventsRun();
  // A filter that takes the selection runs on it, its end held to the recording.
  const SampleRange range = SelectedSamples();
  if (filter.TakesRange && range.Empty()) return;
  const morvandell::Result<Changes> edited = session_.Edit(
      {.Kind = EditKind::Filter, .Range = range, .Filter = &filter}, waitPanel_->Reporter());
  ShowUndoState();
  if (!edited.ok()) {
    wait.reset();
    if (edited.error().kind == ErrorKind::Cancelled) {
      statusPanel_->setText(tr("%1 cancelled: the recording is unchanged.").arg(tr(entry.Caption)));
      return;
    }
    ShowRefusal(tr(entry.Caption), edited.error().message);
    return;
  }
  for (const AfterFilterStep step : entry.After) {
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
