// The selection and what acts on it: the view's pop-up entries that set and clear the
// selection, "Select ALL", the two jump buttons, "Go to this harmonic...", the pencil, "Undo.",
// the edits of the pop-up menu and "Adjust azimut.(selection)" > "Auto". The edits are the
// session's; here they are wired, guarded and shown.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

#include "common/numbers.h"
#include "editing/azimuth.h"
#include "editing/go_to.h"
#include "editing/scroll_position.h"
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
    if (!IsBusy()) GoToSample(view_.SelStart);
  });
  connect(goToEndButton_, &QToolButton::clicked, this, [this] {
    if (!IsBusy()) GoToSample(view_.SelEnd);
  });
  connect(levelChart_, &LevelPic::goToHarmonicRequested, this,
          Guarded(this, &FrmMain::GoToHarmonic));
  // Each stroke is one undo step: its first point takes it, the later points join it.
  connect(waveView_, &SoundImage::pencilStrokeStarted, this, [this] { strokeStarting_ = true; });
  connect(waveView_, &SoundImage::pencilDrawn, this, &FrmMain::DrawWithPencil);
  waveView_->setAccessibleName("Sound picture");  // so screen readers find the view
}

// Decoding the selection: a measuring run over it with the threshold box's level, so the level
// chart and the block list describe the selected signal.
void FrmMain::DecodeSelection() { Measure(ThresholdBoxValue(), true); }

void FrmMain::SelectionStart() {
  waveView_->SetSelectionVisible(true);
  view_.SelStart = view_.ClickSample;
  goToStartButton_->setEnabled(true);
  Refresh_Disp();
  PassSelectionOn();
  if (view_.SelEnd <= 0) {
    SetSelectionGroupEnabled(false);
    return;
  }
  SetSelectionGroupEnabled(true);
  DecodeSelection();
}

void FrmMain::SelectionEnd() {
  waveView_->SetSelectionVisible(true);
  view_.SelEnd = view_.ClickSample;
  goToEndButton_->setEnabled(true);
  Refresh_Disp();
  PassSelectionOn();
  if (view_.SelStart <= 0) {
    SetSelectionGroupEnabled(false);
    return;
  }
  SetSelectionGroupEnabled(true);
  DecodeSelection();
}

// Selecting everything also takes an undo step, so that "Undo." comes back to this point.
void FrmMain::SelectAll() {
  const Status step = session_.TakeStep();
  ShowUndoState();
  if (!step.ok()) {
    ShowRefusal(tr("Undo copy"), step.error().message);
    return;
  }
  waveView_->SetSelectionVisible(true);
  view_.SelStart = 1;
  view_.SelEnd = static_cast<int32_t>(store_.HighestIndex() - 1);
  goToStartButton_->setEnabled(true);
  goToEndButton_->setEnabled(true);
  Refresh_Disp();
  PassSelectionOn();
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
      ScrollValueOf(sample, view_.ScrollRatio, ScrollBarMaximumFor(store_.HighestIndex())));
}

// "Go to this harmonic...": the pulse near the level in the trigger-level box. When no pulse
// matches, the selection and the view stay as they were and the status bar says so.
void FrmMain::GoToHarmonic() {
  if (store_.IsEmpty() || !TriggerLevelSet()) return;
  const auto level =
      static_cast<int32_t>(RoundHalfEven(LeadingNumber(triggerLevelBox_->text().toStdString())));
  if (!Go_to(level)) {
    statusPanel_->setText(tr("No pulse matches level %1: the view stays where it was.").arg(level));
    return;
  }
  GoToSample(view_.SelStart);
  Refresh_Disp();
}

bool FrmMain::Go_to(int32_t target) {
  const GoToResult found = morvandell::Go_to(store_, target, ThresholdBoxValue());
  if (!found.Found) return false;
  view_.SelStart = static_cast<int32_t>(found.SelStart);
  view_.SelEnd = static_cast<int32_t>(found.SelEnd);
  PassSelectionOn();
  waveView_->SetSelectionVisible(true);
  SetSelectionGroupEnabled(view_.SelEnd > 0);
  return true;
}

// The pencil: a drag with a modifier key writes the sample under the pointer. The last sample
// is never drawn on.
void FrmMain::DrawWithPencil(int64_t sample, int value) {
  if (IsBusy() || store_.IsEmpty()) return;
  const bool joins = !strokeStarting_;
  strokeStarting_ = false;
  RunEdit({.Kind = EditKind::Pencil, .At = sample, .Value = value, .JoinsStep = joins},
          tr("Undo copy"));
}

void FrmMain::PassSelectionOn() {
  if (view_.SelStart == 0 || view_.SelEnd == 0) {
    session_.Select(std::nullopt);
    return;
  }
  session_.Select(SampleRange{view_.SelStart, view_.SelEnd});
}

SampleRange FrmMain::SelectedSamples() const {
  return {view_.SelStart, std::min<int64_t>(view_.SelEnd, store_.HighestIndex())};
}

std::optional<Changes> FrmMain::RunEdit(const EditRequest& edit, const QString& title) {
  const morvandell::Result<Changes> edited = session_.Edit(edit);
  if (!edited.ok()) {
    ShowUndoState();
    ShowRefusal(title, edited.error().message);
    return std::nullopt;
  }
  Refresh(edited.value());
  return edited.value();
}

void FrmMain::ShowRefusal(const QString& title, const std::string& reason) {
  prompts_.ShowMessage({this, MessageIcon::Warning, title, QString::fromStdString(reason), false});
}

// "Undo.": the recording before the last edit not yet undone, measured again as a whole. At
// the oldest snapshot it is restored again, so with one snapshot each "Undo." restores it.
void FrmMain::UndoCommand() {
  if (session_.CanUndo()) RestoreFromHistory(&Session::Undo, tr("Undo."));
}

// "Redo.": the recording as it was before the last "Undo.". The entry is off while there is
// nothing to redo.
void FrmMain::RedoCommand() {
  if (session_.CanRedo()) RestoreFromHistory(&Session::Redo, tr("Redo."));
}

void FrmMain::ShowUndoState() {
  undoAction_->setEnabled(session_.CanUndo());
  redoAction_->setEnabled(session_.CanRedo());
}

// The block list comes back with the samples: a list decoded before the edit is shown again,
// and "Save Binarys." is offered while it holds decoded blocks.
void FrmMain::RestoreFromHistory(morvandell::Result<Changes> (Session::*restore)(),
                                 const QString& title) {
  WaitPanel::Hold hold(*waitPanel_);
  const morvandell::Result<Changes> restored = (session_.*restore)();
  if (!restored.ok()) {
    ShowUndoState();
    ShowRefusal(title, restored.error().message);
    return;
  }
  Refresh(restored.value());
  saveImageAction_->setEnabled(!session_.BlocksWithFiles().empty());
}

void FrmMain::ScrollHandlingAt(int scrollValue) {
  {
    const QSignalBlocker quiet(viewScrollBar_);
    viewScrollBar_->setValue(scrollValue);
  }
  waveView_->ScrollTo(viewScrollBar_->value());
}

// A selection whose end lies before its start cuts nothing.
void FrmMain::CutSelectionCommand() {
  {
    WaitPanel::Hold hold(*waitPanel_);
    LetPendingEventsRun();
    // The sample at the end stays, the last sample too when the end lies past it.
    const SampleRange range = SelectedSamples();
    if (view_.SelStart <= 0 || view_.SelEnd <= 0 || range.Empty()) return;
    if (!RunEdit({.Kind = EditKind::Cut, .Range = range}, tr("Cut Selection."))) return;
    // The view shows the join.
    const int64_t start =
        JoinViewStart(view_.ViewStart, view_.Zoom.SamplesIn(waveView_->width()), view_.SelStart);
    ScrollHandlingAt(
        ScrollValueOf(start, view_.ScrollRatio, ScrollBarMaximumFor(store_.HighestIndex())));
  }
  LetPendingEventsRun();
}

// The end is held to the last sample; a selection whose end lies before its start is left.
void FrmMain::SetToSilenceCommand() {
  if (store_.IsEmpty()) return;
  view_.SelEnd = static_cast<int32_t>(std::min<int64_t>(view_.SelEnd, store_.HighestIndex()));
  PassSelectionOn();
  if (SelectedSamples().Empty()) return;
  RunEdit({.Kind = EditKind::Silence, .Range = SelectedSamples()}, tr("Set to Silence."));
}

// The silence goes in before the selection's start (held to the recording), where the
// selection then collapses.
void FrmMain::AddSilenceCommand() {
  {
    WaitPanel::Hold hold(*waitPanel_);
    LetPendingEventsRun();
    const QString answer = prompts_.AskText(
        {this, tr("Add a silence segment: (1000=1 Sec.)\r\n"), tr("Add a pause:"), "1000"});
    const int64_t at = std::clamp<int64_t>(view_.SelStart, 0, store_.HighestIndex());
    // An answer refused changes nothing at all, the selection included.
    if (!RunEdit(
            {.Kind = EditKind::InsertSilence, .Range = {at, at}, .Answer = answer.toStdString()},
            tr("Add a pause:")))
      return;
    view_.SelStart = view_.SelEnd = static_cast<int32_t>(at);
    PassSelectionOn();
    ScrollHandlingAt(viewScrollBar_->value());
  }
  QApplication::beep();
}

// A selection centred already would be left as it is: the status bar says so instead of a
// command that seems to do nothing, and no undo step is spent on it. A shift of a level or two
// hardly shows in the strip, so the status bar also tells how far the samples moved.
void FrmMain::AdjustAzimuthCommand() {
  const int offset = AzimuthOffset(store_, SelectedSamples());
  if (offset == 0) {
    statusPanel_->setText(tr("The selection is centred on the silence level: nothing to adjust."));
    return;
  }
  WaitPanel::Hold hold(*waitPanel_);
  LetPendingEventsRun();
  if (!RunEdit({.Kind = EditKind::Azimuth, .Range = SelectedSamples()}, tr("Adjust azimut.")))
    return;
  statusPanel_->setText(
      (offset > 0 ? tr("The selection moved %1 level(s) down to centre it on the silence level.")
                  : tr("The selection moved %1 level(s) up to centre it on the silence level."))
          .arg(std::abs(offset)));
}

}  // namespace morvandell
