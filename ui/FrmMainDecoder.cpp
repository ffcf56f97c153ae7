// The decoder controls of the main window: the threshold scroll bar, the trigger and ignore
// levels picked on the level chart or by "Auto", the method panel, and the runs of Convert.
#include <QAction>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <limits>

#include "blocks/BlockListView.h"
#include "common/numbers.h"
#include "decoder/LevelPic.h"
#include "decoder/tape_family.h"
#include "decoder/trigger_level.h"
#include "ui/FrmMain.h"
#include "ui/Prompts.h"
#include "ui/SoundImage.h"
#include "ui/WaitPanel.h"

namespace morvandell {

namespace {

constexpr int kThresholdTop = 255;  // the scroll bar's top gives this threshold
// Measuring-only runs pass the raw-bytes code; it plays no part in them.
constexpr int32_t kMeasureOnlyFamily = 1;

// The whole number typed in a box, held to the 32-bit range: a larger number typed must not
// wrap round to some small threshold or level.
int32_t BoxNumber(const QLineEdit& box) {
  const int64_t value = LeadingWholeNumber(box.text().toStdString());
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

ConvertParameters FrmMain::DecodeParameters(int16_t selec, int32_t family) const {
  return {0, BoxNumber(*triggerLevelBox_), BoxNumber(*thresholdBox_), selec, family};
}

void FrmMain::ThresholdChanged(int value) {
  waveView_->SetThresholdMarker(value);
  thresholdBox_->setText(QString::number(value + kThresholdTop));
  if (store_.IsEmpty()) return;
  if (IsBusy()) {
    // Measured again once the running command has finished.
    remeasurePending_ = true;
    return;
  }
  Measure(BoxNumber(*thresholdBox_), selectionSet_);
}

void FrmMain::MeasurePendingThreshold() {
  if (!remeasurePending_ || store_.IsEmpty()) return;
  remeasurePending_ = false;
  Measure(BoxNumber(*thresholdBox_), selectionSet_);
}

void FrmMain::Measure(int32_t azimut, bool selection) {
  RunConvert({-1, 0, azimut, static_cast<int16_t>(selection ? -1 : 0), kMeasureOnlyFamily});
}

// The measuring run over the whole recording that follows an edit of it.
void FrmMain::MeasureWholeRecording() { Measure(BoxNumber(*thresholdBox_), false); }

void FrmMain::RunConvert(const ConvertParameters& parameters) {
  if (!folder_) return;
  ConvertOutput output = Convert(store_, list_, *folder_, settings_, decoderState_, parameters);
  blockListView_->Fill(list_);
  if (output.ChartRedrawn) {
    const LevelChartPen pen =
        settings_.MeasureMethod == kRmsValue ? LevelChartPen::RmsValue : LevelChartPen::Surfaces;
    levelChart_->Draw(output.PulseList, pen);
  }
  levelChart_->SetPulseMax(decoderState_.PulseMax);
  lastPulses_ = std::move(output.PulseList);
  if (parameters.Level == 0) saveImageAction_->setEnabled(true);
}

void FrmMain::TriggerLevelPicked(int32_t value) {
  triggerLevelBox_->setText(QString::number(value));
}

void FrmMain::IgnoreLevelPicked(int32_t value) {
  settings_.IgnoreLevel = value;
  ignoreLevelBox_->setText(QString::number(value));
}

void FrmMain::AutoTriggerLevel() {
  if (IsBusy()) return;
  const morvandell::Result<TriggerLevels> levels = ChooseTriggerLevels(lastPulses_);
  if (!levels.ok()) {
    prompts_.ShowMessage({this, MessageIcon::Warning, "Trigger level",
                          QString::fromStdString(levels.error().message), false});
    return;
  }
  triggerLevelBox_->setText(QString::number(levels.value().Slevel));
  levelChart_->ShowLevelLineAtValue(levels.value().Slevel);
}

void FrmMain::ScrollViewTo(int64_t sample) {
  if (store_.IsEmpty() || store_.ScrollRatio <= 0 || sample > store_.HighestIndex()) return;
  // The scroll bar moves in steps of ScrollRatio samples; the view starts at the sample itself.
  {
    const QSignalBlocker quiet(viewScrollBar_);
    viewScrollBar_->setValue(static_cast<int>(sample / store_.ScrollRatio));
  }
  view_.ViewStart = static_cast<int32_t>(sample);
  startTimeBox_->setText(SecondsTimeText(sample, store_.WorkingRate));
  startMinutesBox_->setText(MinutesTimeText(sample, store_.WorkingRate));
  Refresh_Disp();
}

}  // namespace morvandell
