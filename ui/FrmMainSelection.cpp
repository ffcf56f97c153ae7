// The selection and what acts on it: the view's pop-up entries that set and clear the
// selection, "Select ALL", the two jump buttons, "Go to this harmonic...", the pencil, "Undo.",
// the edits of the pop-up menu and "Adjust azimut.(selection)" > "Auto". The algorithms are the
// editing core's; here they are wired, guarded and shown.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <cstdlib>

#include "common/numbers.h"
#include "editing/azimuth.h"
#include "editing/go_to.h"
#include "editing/scroll_position.h"
#include "editing/selection_edits.h"
#include "editing/silence_length.h"
#include "editing/undo_snapshot.h"
#include "ui/FrmMain.h"
#include "ui/SoundImage.h"
#include "ui/WaitPanel.h"
#include "ui/widgets/LevelPic.h"
#include "ui/widgets/ShowBlocks.h"

namespace morvandell {

namespace {

QAction* EntryNamed(const QMenu& menu, const char* name) { return menu.findChild<QAction*>(name); }

// Runs `command` unless another command is running: every command of the selection waits its
// turn rather than starting inside another one.
template <class Command>
auto Guarded(FrmMain* window, Command command) {
  return [window, command] {
    if (!window->IsBusy()) (window->*command)();
  };
}

}  // namespace

void FrmMain::WireSelectionCommands() {
  const auto wire = [this](QAction* action, void (FrmMain::*command)()) {
    connect(action, &QAction::triggered, this, Guarded(this, command));
  };
  wire(EntryNamed(*viewMenu_, "Mnu_SelS"), &FrmMain::SelectionStart);
  wire(EntryNamed(*viewMenu_, "Mnu_SelE"), &FrmMain::SelectionEnd);
  wire(EntryNamed(*viewMenu_, "Mnu_SelA"), &FrmMain::SelectAll);
  wire(EntryNamed(*viewMenu_, "Mnu_SelU"), &FrmMain::Unselect);
  wire(cutSelectionAction_, &FrmMain::CutSelectionCommand);
  wire(setSilenceAction_, &FrmMain::SetToSilenceCommand);
  wire(addSilenceAction_, &FrmMain::AddSilenceCommand);
  wire(selectAllAction_, &FrmMain::ToggleSelectAll);
  wire(undoAction_, &FrmMain::UndoCommand);
  wire(redoAction_, &FrmMain::RedoCommand);
  wire(azimuthMenu_->findChild<QAction*>("Mnu_Azim_A"), &FrmMain::AdjustAzimuthCommand);

  connect(goToStartButton_, &QToolButton::clicked, this, [this] {
    if (!IsBusy()) GoToSample(store_.SelStart);
  });
  connect(goToEndButton_, &QToolButton::clicked, this, [this] {
    if (!IsBusy()) GoToSample(store_.SelEnd);
  });
  connect(levelChart_, &LevelPic::goToHarmonicRequested, this,
          Guarded(this, &FrmMain::GoToHarmonic));
  // Each stroke takes its own undo copy before its first point: "Undo." takes back one stroke.
  connect(waveView_, &SoundImage::pencilStrokeStarted, this, [this] {
    if (!IsBusy() && !store_.IsEmpty()) SnapshotTaken(Save_Stat(store_));
  });
  connect(waveView_, &SoundImage::pencilDrawn, this, &FrmMain::DrawWithPencil);
  waveView_->setAccessibleName("Sound picture");  // so screen readers find the view
}

// Decoding the selection: a measuring run over it with the threshold box's level, so the level
// chart and the block list describe the selected signal.
void FrmMain::DecodeSelection() { Measure(ThresholdBoxValue(), true); }

void FrmMain::SelectionStart() {
  waveView_->SetSelectionVisible(true);
  store_.SelStart = view_.ClickSample;
  goToStartButton_->setEnabled(true);
  Refresh_Disp();
  if (store_.SelEnd <= 0) {
    SetSelectionGroupEnabled(false);
    return;
  }
  SetSelectionGroupEnabled(true);
  DecodeSelection();
}

void FrmMain::SelectionEnd() {
  waveView_->SetSelectionVisible(true);
  store_.SelEnd = view_.ClickSample;
  goToEndButton_->setEnabled(true);
  Refresh_Disp();
  if (store_.SelStart <= 0) {
    SetSelectionGroupEnabled(false);
    return;
  }
  SetSelectionGroupEnabled(true);
  DecodeSelection();
}

void FrmMain::SelectAll() {
  if (!SnapshotTaken(Save_Stat(store_))) return;
  waveView_->SetSelectionVisible(true);
  store_.SelStart = 1;
  store_.SelEnd = static_cast<int32_t>(store_.HighestIndex() - 1);
  goToStartButton_->setEnabled(true);
  goToEndButton_->setEnabled(true);
  Refresh_Disp();
  SetSelectionGroupEnabled(true);
  DecodeSelection();
}

// The menu bar's toggle: "Select ALL" selects the whole recording, "Unselect ALL" (its caption
// while a selection is set) clears it.
void FrmMain::ToggleSelectAll() {
  WaitPanel::Hold hold(*waitPanel_);
  LetPendingEventsRun();
  if (selectionSet_)
    Unselect();
  else
    SelectAll();
}

void FrmMain::GoToSample(int32_t sample) {
  if (store_.IsEmpty()) return;
  viewScrollBar_->setValue(
      ScrollValueOf(sample, store_.ScrollRatio, ScrollBarMaximumFor(store_.HighestIndex())));
}

// "Go to this harmonic...": the pulse near the level in the trigger-level box. When no pulse
// matches, the selection and the view stay as they were and the status bar says so.
void FrmMain::GoToHarmonic() {
  if (store_.IsEmpty() || !TriggerLevelSet()) return;
  const auto level =
      static_cast<int32_t>(RoundHalfEven(LeadingNumber(triggerLevelBox_->text().toStdString())));
  const auto [start, end] = SelectionEnds();
  if (!morvandell::Go_to(store_, level, ThresholdBoxValue())) {
    Select(start, end);
    statusPanel_->setText(tr("No pulse matches level %1: the view stays where it was.").arg(level));
    return;
  }
  waveView_->SetSelectionVisible(true);
  SetSelectionGroupEnabled(store_.SelEnd > 0);
  GoToSample(store_.SelStart);
  Refresh_Disp();
}

void FrmMain::Go_to(int32_t target) {
  if (morvandell::Go_to(store_, target, ThresholdBoxValue())) waveView_->SetSelectionVisible(true);
  SetSelectionGroupEnabled(store_.SelEnd > 0);
}

// The pencil: a drag with a modifier key writes the sample under the pointer. The last sample
// is never drawn on.
void FrmMain::DrawWithPencil(int64_t sample, int value) {
  if (IsBusy()) return;
  if (sample >= 0 && sample < store_.HighestIndex()) {
    store_.WaveData[static_cast<size_t>(sample)] = static_cast<uint8_t>(value);
    samplesEdited_ = true;
  }
  Refresh_Disp();
}

bool FrmMain::SnapshotTaken(const Status& snapshot) {
  ShowUndoState();
  if (!snapshot.ok()) {
    ShowRefusal(tr("Undo copy"), snapshot.error().message);
    return false;
  }
  return true;
}

void FrmMain::ShowRefusal(const QString& title, const std::string& reason) {
  prompts_.ShowMessage({this, MessageIcon::Warning, title, QString::fromStdString(reason), false});
}

// "Undo.": the recording before the last edit not yet undone, measured again as a whole. At
// the oldest snapshot it is restored again, so with one snapshot each "Undo." restores it.
void FrmMain::UndoCommand() {
  if (store_.UndoData.CanUndo()) RestoreFromHistory(Undo, tr("Undo."));
}

// "Redo.": the recording as it was before the last "Undo.". The entry is off while there is
// nothing to redo.
void FrmMain::RedoCommand() {
  if (store_.UndoData.CanRedo()) RestoreFromHistory(Redo, tr("Redo."));
}

void FrmMain::ShowUndoState() {
  undoAction_->setEnabled(store_.UndoData.CanUndo());
  redoAction_->setEnabled(store_.UndoData.CanRedo());
}

void FrmMain::RestoreFromHistory(Status (*restore)(SampleStore&), const QString& title) {
  {
    WaitPanel::Hold hold(*waitPanel_);
    LetPendingEventsRun();
    const Status restored = restore(store_);
    ShowUndoState();
    if (!restored.ok()) {
      ShowRefusal(title, restored.error().message);
      return;
    }
    samplesEdited_ = true;
    // The scroll bar's steps follow the restored length, as after a load.
    store_.ScrollRatio = ScrollRatioFor(store_.HighestIndex());
    blockBar_->Refresh_Blocs();
    Refresh_Disp();
    MeasureWholeRecording();
  }
  LetPendingEventsRun();
  blockBar_->Refresh_Blocs();
  Refresh_Disp();
}

void FrmMain::ScrollHandlingAt(int scrollValue) {
  {
    const QSignalBlocker quiet(viewScrollBar_);
    viewScrollBar_->setValue(scrollValue);
  }
  waveView_->ScrollTo(viewScrollBar_->value());
}

void FrmMain::CutSelectionCommand() {
  {
    WaitPanel::Hold hold(*waitPanel_);
    LetPendingEventsRun();
    const Result<bool> cut = CutSelection(store_);
    if (!SnapshotTaken(cut.ok() ? Status() : Status(cut.error())) || !cut.value()) return;
    samplesEdited_ = true;
    const int64_t start =
        JoinViewStart(view_.ViewStart, view_.Zoom.SamplesIn(waveView_->width()), store_.SelStart);
    ScrollHandlingAt(
        ScrollValueOf(start, store_.ScrollRatio, ScrollBarMaximumFor(store_.HighestIndex())));
  }
  LetPendingEventsRun();
  Refresh_Disp();
  blockBar_->Refresh_Blocs();
}

void FrmMain::SetToSilenceCommand() {
  if (!SnapshotTaken(SetToSilence(store_))) return;
  samplesEdited_ = true;
  blockBar_->Refresh_Blocs();
  Refresh_Disp();
}

void FrmMain::AddSilenceCommand() {
  {
    WaitPanel::Hold hold(*waitPanel_);
    LetPendingEventsRun();
    const QString answer = prompts_.AskText(
        {this, tr("Add a silence segment: (1000=1 Sec.)\r\n"), tr("Add a pause:"), "1000"});
    // An answer refused outright changes nothing at all, the selection included.
    if (const Result<int64_t> length =
            SilenceLength(answer.toStdString(), store_.HighestIndex() + 1);
        !length.ok()) {
      ShowRefusal(tr("Add a pause:"), length.error().message);
      return;
    }
    const Result<int64_t> added = AddSilence(store_, answer.toStdString());
    if (!added.ok()) {
      ShowRefusal(tr("Add a pause:"), added.error().message);
      Refresh_Disp();
      return;
    }
    ShowUndoState();
    if (added.value() == 0) return;
    samplesEdited_ = true;
    ScrollHandlingAt(viewScrollBar_->value());
    blockBar_->Refresh_Blocs();
    Refresh_Disp();
  }
  QApplication::beep();
}

// A selection centred already would be left as it is: the status bar says so instead of a
// command that seems to do nothing, and no undo step is spent on it. A shift of a level or two
// hardly shows in the strip, so the status bar also tells how far the samples moved.
void FrmMain::AdjustAzimuthCommand() {
  const int offset = AzimuthOffset(store_);
  if (offset == 0) {
    statusPanel_->setText(tr("The selection is centred on the silence level: nothing to adjust."));
    return;
  }
  WaitPanel::Hold hold(*waitPanel_);
  LetPendingEventsRun();
  if (!SnapshotTaken(AdjustAzimuthAuto(store_))) return;
  samplesEdited_ = true;
  statusPanel_->setText(
      (offset > 0 ? tr("The selection moved %1 level(s) down to centre it on the silence level.")
                  : tr("The selection moved %1 level(s) up to centre it on the silence level."))
          .arg(std::abs(offset)));
  Refresh_Disp();
}

}  // namespace morvandell
