// The adjust window's behaviour: showing and activation, scrolling, the band and markers, the
// gap measurement, and the buttons that edit or check the recording.
#include "ui/adjust/FrmAdjust.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "common/numbers.h"
#include "common/time_text.h"
#include "editing/beep_check_text.h"
#include "editing/beep_checker.h"
#include "editing/level_band.h"
#include "editing/scroll_position.h"
#include "ui/Prompts.h"
#include "ui/Twips.h"
#include "ui/WaitPanel.h"
#include "ui/adjust/AdjustGraph.h"
#include "ui/adjust/AdjustHost.h"

namespace morvandell {
namespace {

constexpr const char* kCaption =
    QT_TRANSLATE_NOOP("morvandell::FrmAdjust", "Adjust a stretch to the overall height:");
constexpr double kControlPointSize = 7.5;
// Where the markers stand when the window is first shown (their levels are set separately).
constexpr int kStartRowAtLoad = 80;
constexpr int kEndRowAtLoad = 55;

constexpr int kLowestBeepEdge = 129;  // one above the centre level 128
enum CheckIndex { kCheckAll = 0, kCheckSelected = 1, kTagErrors = 2 };

bool InScrollRange(int64_t value) { return value >= 0 && value <= kScrollBarMaximum; }

}  // namespace

FrmAdjust::FrmAdjust(Session& session, const ViewState& view, AdjustHost& host, Prompts& prompts,
                     QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      session_(session),
      store_(session.Store()),
      view_(view),
      host_(host),
      prompts_(prompts) {
  setObjectName("FrmAdjust");
  setWindowTitle(tr(kCaption));
  QFont small = font();
  small.setPointSizeF(kControlPointSize);
  setFont(small);
  setFixedSize(Px(8910), Px(4215));
  move(Px(2565), Px(4725));

  BuildGraphArea();
  BuildEditButtons();
  BuildBeepPanel();

  connect(scrollBar_, &QScrollBar::valueChanged, this, &FrmAdjust::ScrollChanged);
  connect(toStartButton_, &QToolButton::clicked, this,
          [this] { scrollBar_->setValue(scrollBar_->minimum()); });
  connect(toEndButton_, &QToolButton::clicked, this,
          [this] { scrollBar_->setValue(scrollBar_->maximum()); });
  for (QScrollBar* bar : bandBars_)
    connect(bar, &QScrollBar::valueChanged, this, &FrmAdjust::refresh_Sel);
  connect(graph_, &AdjustGraph::released, this, &FrmAdjust::MarkersReleased);
  connect(graph_, &AdjustGraph::clicked, this, &FrmAdjust::GraphClicked);
  connect(graph_, &AdjustGraph::cursorMoved, this, &FrmAdjust::GapCursorMoved);
  connect(gapButton_, &QPushButton::clicked, this, &FrmAdjust::StartGapMeasurement);
  connect(expandWavesButton_, &QPushButton::clicked, this, &FrmAdjust::ExpandWaves);
  connect(expandZoneButton_, &QPushButton::clicked, this, &FrmAdjust::ExpandZone);
  connect(muteZoneButton_, &QPushButton::clicked, this, &FrmAdjust::MuteZone);
  connect(undoButton_, &QPushButton::clicked, this, &FrmAdjust::UndoEdits);
  connect(exitButton_, &QPushButton::clicked, this, &FrmAdjust::Accept);
  connect(cancelButton_, &QPushButton::clicked, this, &FrmAdjust::Cancel);
  for (int index = 0; index < static_cast<int>(checkButtons_.size()); ++index) {
    connect(checkButtons_[index], &QPushButton::clicked, this,
            [this, index] { CheckBeepsWith(index); });
  }
  SetSelectionButtonsEnabled(false);
}

void FrmAdjust::Open() {
  if (!isVisible()) {
    openedWave_ = store_.WaveData;
    openedMarks_ = store_.ErrorMarks;
  }
  if (!loaded_) Load();
  show();
  raise();
  activateWindow();
}

void FrmAdjust::SetSelectionButtonsEnabled(bool enabled) {
  for (QPushButton* button :
       {checkButtons_[kCheckSelected], expandWavesButton_, expandZoneButton_, muteZoneButton_}) {
    button->setEnabled(enabled);
  }
}

bool FrmAdjust::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && loaded_) Activate();
  return QWidget::event(event);
}

// The first showing: the graph starts at the selection and the markers at their first rows.
void FrmAdjust::Load() {
  loaded_ = true;
  ExpandCoeff = 1;
  UpdateScrollRatio();
  AdjViewStart = view_.SelStart;
  Refresh_Disp_ADJ();
  StartLevel = kStartLevelAtLoad;
  EndLevel = kEndLevelAtLoad;
  // The beep checker counts a beep when the signal rises to the band's lower edge and falls
  // back: that edge starts just above the recording's silence, so silence is never a beep.
  const int lowerEdge = std::clamp(std::max(host_.SilenceLevel(), kLowestBeepEdge), 0, 255);
  bandBars_[1]->setValue(kLevelScrollMax - lowerEdge);
  graph_->MoveStartMarker(kStartRowAtLoad);
  graph_->MoveEndMarker(kEndRowAtLoad);
  refresh_Sel();
  TakeUnorderedBand();
}

// Each activation starts the coefficient afresh and follows a recording that changed length;
// the markers and the per-cent figure keep what they showed.
void FrmAdjust::Activate() {
  ExpandCoeff = 1;
  UpdateScrollRatio();
  Refresh_Disp_ADJ();
  TakeUnorderedBand();
}

void FrmAdjust::UpdateScrollRatio() {
  AdjScrollRatio = static_cast<int32_t>(
      RoundHalfEven(static_cast<double>(store_.HighestIndex()) / kScrollBarMaximum));
}

// The band's levels read straight from the two bars, whichever of them is lower.
void FrmAdjust::TakeUnorderedBand() {
  const BandLevels levels = UnorderedBandLevels(bandBars_[0]->value(), bandBars_[1]->value());
  BandUpper = levels.BandUpper;
  BandLower = levels.BandLower;
}

void FrmAdjust::Refresh_Disp_ADJ() { graph_->Refresh_Disp_ADJ(AdjViewStart); }

void FrmAdjust::refresh_Sel() {
  const LevelBand band =
      BandOfScrolls(bandBars_[0]->value(), bandBars_[1]->value(), AdjustGraph::kHeight);
  graph_->SetBand(band.BandTop, band.BandBottom);
  BandUpper = band.BandUpper;
  BandLower = band.BandLower;
}

void FrmAdjust::ScrollChanged(int position) {
  AdjViewStart = int64_t{position} * AdjScrollRatio;
  LetPendingEventsRun();
  Refresh_Disp_ADJ();
  timeBox_->setText(QString::fromStdString(SecondsTimeText(AdjViewStart, store_.WorkingRate)));
  LetPendingEventsRun();
}

// A mouse button went up: both markers' levels are read from their rows, a marker dragged off
// the graph snapping to its edge, and the coefficient follows.
void FrmAdjust::MarkersReleased() {
  const auto levelOf = [this](int row, void (AdjustGraph::*move)(int)) {
    const MarkerLevel marker = MarkerLevelAtRow(row, AdjustGraph::kHeight);
    if (marker.snap == MarkerSnap::Bottom) (graph_->*move)(AdjustGraph::kHeight - 1);
    if (marker.snap == MarkerSnap::Top) (graph_->*move)(0);
    return marker.level;
  };
  StartLevel = levelOf(graph_->StartMarkerRow(), &AdjustGraph::MoveStartMarker);
  EndLevel = levelOf(graph_->EndMarkerRow(), &AdjustGraph::MoveEndMarker);
  if (StartLevel == kSilenceLevel) StartLevel = kSilenceLevel - 1;
  ExpandCoeff = ExpandCoeffOf(StartLevel, EndLevel);
  coeffBox_->setText(QString::fromStdString(CoeffText(StartLevel, EndLevel)));
}

void FrmAdjust::StartGapMeasurement() {
  gapButton_->setText(QString::fromStdString(gap_.Start()));
  graph_->SetMeasuring(true);
}

void FrmAdjust::GapCursorMoved(double x) {
  if (const auto caption = gap_.Move(x)) gapButton_->setText(QString::fromStdString(*caption));
}

void FrmAdjust::GraphClicked(double x) {
  const auto caption = gap_.Click(x);
  if (!caption) return;
  gapButton_->setText(QString::fromStdString(*caption));
  if (!gap_.measuring()) graph_->SetMeasuring(false);
}

void FrmAdjust::RunCommand(const std::function<void()>& command) {
  if (host_.IsBusy()) return;
  WaitPanel::Hold hold(host_.Wait());
  command();
}

void FrmAdjust::ExpandWaves() {
  RunCommand([this] { EditSelection({.Kind = EditKind::Expand, .Coefficient = ExpandCoeff}); });
}

void FrmAdjust::ExpandZone() {
  RunCommand([this] {
    EditSelection({.Kind = EditKind::Rebuild,
                   .BandLower = BandLower,
                   .BandUpper = BandUpper,
                   .EndLevel = EndLevel});
  });
}

void FrmAdjust::MuteZone() {
  RunCommand([this] {
    EditSelection({.Kind = EditKind::Mute, .BandLower = BandLower, .BandUpper = BandUpper});
  });
}

// The edits act on the selection's ends held to the recording; a selection whose end lies
// before its start changes nothing.
void FrmAdjust::EditSelection(EditRequest edit) {
  edit.Range = {view_.SelStart, std::min<int64_t>(view_.SelEnd, store_.HighestIndex())};
  if (edit.Range.Empty()) return;
  edit.JoinsStep = true;
  const Result<Changes> edited = session_.Edit(edit);
  if (!edited) {
    prompts_.ShowMessage({this, MessageIcon::Error, windowTitle(),
                          QString::fromStdString(edited.error().message), false});
    return;
  }
  Refresh_Disp_ADJ();
  host_.SamplesChanged(edited.value());
}

// Back to the step taken when the window was opened (or by the last command that took one).
void FrmAdjust::UndoEdits() {
  RunCommand([this] {
    const Result<Changes> undone = session_.RevertToStep();
    if (!undone) {
      prompts_.ShowMessage({this, MessageIcon::Error, tr("Undo"),
                            QString::fromStdString(undone.error().message), false});
      return;
    }
    Refresh_Disp_ADJ();
    host_.SamplesChanged(undone.value());
  });
}

void FrmAdjust::Accept() {
  openedWave_ = {};
  openedMarks_ = {};
  hide();
}

void FrmAdjust::Cancel() {
  if (host_.IsBusy()) return;
  if (store_.WaveData != openedWave_ || store_.ErrorMarks != openedMarks_) {
    // The window's edits all joined the step taken as it opened: back to it, marks too.
    RunCommand([this] {
      Result<Changes> reverted = session_.RevertToStep();
      if (!reverted) {
        prompts_.ShowMessage({this, MessageIcon::Error, tr("Cancel"),
                              QString::fromStdString(reverted.error().message), false});
        return;
      }
      session_.SetErrorMarks(std::move(openedMarks_));
      Refresh_Disp_ADJ();
      host_.SamplesChanged(reverted.value());
    });
  }
  Accept();
}

// "Check All.", "Check selected." and "Tag Errors.". Nothing happens while the gap is being
// measured or is 0, or while a beep count does not hold a number.
void FrmAdjust::CheckBeepsWith(int index) {
  RunCommand([this, index] {
    const BandLevels levels = UnorderedBandLevels(bandBars_[0]->value(), bandBars_[1]->value());
    const auto settings =
        ReadBeepCheckSettings(gap_.Gap(), beepsZeroBox_->text().toStdString(),
                              beepsOneBox_->text().toStdString(), BeepThresholdOf(levels));
    if (!settings) return;
    const auto range =
        index == kCheckSelected
            ? SelectedRange(view_.SelStart, view_.SelEnd)
            : std::optional<SampleRange>(WholeRecordingRange(store_.WaveData.size()));
    if (!range) return;
    BandUpper = levels.BandUpper;
    BandLower = levels.BandLower;

    if (index == kTagErrors) {
      checkButtons_[kTagErrors]->setEnabled(false);
      std::vector<int16_t> marks = store_.ErrorMarks;
      const int64_t tagged = TagBeepErrors(store_.WaveData, *settings, marks);
      session_.SetErrorMarks(std::move(marks));
      checkButtons_[kTagErrors]->setEnabled(true);
      checkButtons_[kTagErrors]->setText(tagged == 1 ? tr("1 stretch tagged.")
                                                     : tr("%1 stretches tagged.").arg(tagged));
      Refresh_Disp_ADJ();  // the graph shows the new marks too
    } else {
      const BeepCheckResult result = CheckBeeps(store_.WaveData, *range, *settings);
      checkButtons_[index]->setText(QString::fromStdString(BeepCheckCaption(result)));
      if (!result.passed) {
        ShowBadBurst(result.view_start);
        return;
      }
    }
    host_.MarksChanged();
    LetPendingEventsRun();
  });
}

// Both views go to the start of the bad burst; a scroll position out of a bar's range is
// passed over.
void FrmAdjust::ShowBadBurst(int64_t burstStart) {
  AdjViewStart = burstStart;
  if (AdjScrollRatio > 0) {
    const int64_t position = RoundHalfEven(static_cast<double>(burstStart) / AdjScrollRatio);
    if (InScrollRange(position)) scrollBar_->setValue(static_cast<int>(position));
  }
  Refresh_Disp_ADJ();
  host_.BringIntoView(burstStart);
  LetPendingEventsRun();
}

}  // namespace morvandell
