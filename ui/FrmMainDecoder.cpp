// The decoder controls of the main window: the threshold scroll bar, the trigger and ignore
// levels picked on the level chart or by "Auto", the method panel, and the runs of Convert.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <limits>

#include "common/numbers.h"
#include "common/time_text.h"
#include "decoder/conditioned_decode.h"
#include "decoder/level_chooser.h"
#include "decoder/silence_threshold.h"
#include "decoder/tape_families.h"
#include "ui/FrmMain.h"
#include "ui/Prompts.h"
#include "ui/SoundImage.h"
#include "ui/WaitPanel.h"
#include "ui/widgets/BlockListView.h"
#include "ui/widgets/LevelPic.h"

namespace morvandell {

namespace {

constexpr int kThresholdTop = 255;            // the scroll bar's top gives this threshold
constexpr const char* kUnknownLevel = "-?-";  // the trigger-level box while no level is set

// The whole number typed in a box, held to the 32-bit range: a larger number typed must not
// wrap round to some small threshold or level.
int32_t BoxNumber(const QLineEdit& box) {
  const int64_t value = LeadingWholeNumber(box.text().toStdString());
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

// The design's five Convert parameters, Level, Slevel, Azimut, Selec and hard, are the mode, the
// trigger level, the threshold, the selection (SelStart..SelEnd when Selec is set) and the family.
ConvertInputs FrmMain::DecodeInputs(bool selection, FamilyCode family) const {
  return {.Mode = ConvertMode::Decode,
          .TriggerLevel = triggerLevel_.value_or(0),
          .Threshold = BoxNumber(*thresholdBox_),
          .Selection = selection ? std::optional(SelectionOf(store_)) : std::nullopt,
          .Family = family,
          .RepairBadBlocks = true};
}

int32_t FrmMain::ThresholdBoxValue() const { return BoxNumber(*thresholdBox_); }

// The trigger level follows its box: a number typed, picked or chosen sets it, anything else
// (the "-?-" shown after a load) leaves it to be chosen.
void FrmMain::WireTriggerLevelBox() {
  connect(triggerLevelBox_, &QLineEdit::textChanged, this, [this](const QString& text) {
    triggerLevel_.reset();
    if (HasLeadingNumber(text.toStdString())) triggerLevel_ = BoxNumber(*triggerLevelBox_);
  });
}

// A decoding run's inputs; with no trigger level set under Surfaces, the levels are
// chosen automatically first, as "Auto" chooses them, and the status bar says which were used.
// Empty when no level could be chosen: decoding with none would give nothing but garbage.
std::optional<ConvertInputs> FrmMain::DecodeInputsWithLevels(bool selection, FamilyCode family) {
  if (TriggerLevelSet() || settings_.MeasureMethod != kSurfaces)
    return DecodeInputs(selection, family);
  ConvertInputs decoding = DecodeInputs(selection, family);
  const morvandell::Result<TriggerLevels> levels =
      ChooseAutomaticLevels(decoding, {.Trigger = true, .Ignore = settings_.IgnoreLevel == 0});
  if (!levels.ok()) {
    prompts_.ShowMessage({this, MessageIcon::Warning, tr("Trigger level"),
                          tr("No trigger level is set and none could be chosen automatically:\n%1")
                              .arg(QString::fromStdString(levels.error().message)),
                          false});
    return std::nullopt;
  }
  ShowChosenLevels(levels.value());
  decoding.TriggerLevel = levels.value().Slevel;
  statusPanel_->setText(tr("No trigger level was set: automatic levels used (trigger level "
                           "%1, ignored level %2).")
                            .arg(levels.value().Slevel)
                            .arg(settings_.IgnoreLevel));
  return decoding;
}

// Chooses the levels left to choose for `decoding` from one measuring of its samples. The tries
// write no block file: the list and its block files stay.
morvandell::Result<TriggerLevels> FrmMain::ChooseAutomaticLevels(const ConvertInputs& decoding,
                                                                 LevelsToChoose choose) const {
  return ChooseLevels(MeasureRun(store_, settings_, decoding), settings_, decoding, choose);
}

void FrmMain::ShowChosenLevels(const TriggerLevels& levels) {
  triggerLevelBox_->setText(QString::number(levels.Slevel));
  levelChart_->ShowLevelLineAtValue(levels.Slevel);
  ShowIgnoreLevel(levels.IgnoreLevel);
}

// No trigger level ("-?-"): the next decoding chooses its levels automatically.
void FrmMain::ForgetTriggerLevel() { triggerLevelBox_->setText(kUnknownLevel); }

// The ignore level in effect, in its box and marked on the level chart (0: none, no mark).
void FrmMain::ShowIgnoreLevel(int32_t value) {
  settings_.IgnoreLevel = value;
  ignoreLevelBox_->setText(QString::number(value));
  if (value > 0)
    levelChart_->ShowIgnoreLineAtValue(value);
  else
    levelChart_->HideIgnoreLine();
}

// A number typed into the "Ignored level" box applies at once; once the box is left it shows
// the level in effect again (what a text that is no number gave).
void FrmMain::WireIgnoreLevelBox() {
  connect(ignoreLevelBox_, &QLineEdit::textEdited, this, [this] {
    const int32_t typed = std::max(0, BoxNumber(*ignoreLevelBox_));
    settings_.IgnoreLevel = typed;
    if (typed > 0)
      levelChart_->ShowIgnoreLineAtValue(typed);
    else
      levelChart_->HideIgnoreLine();
  });
  connect(ignoreLevelBox_, &QLineEdit::editingFinished, this,
          [this] { ShowIgnoreLevel(settings_.IgnoreLevel); });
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
  // Level -1, Slevel 0, Selec -1 or 0; the family (hard) plays no part in measuring.
  RunConvert({.Mode = ConvertMode::MeasureOnly,
              .TriggerLevel = 0,
              .Threshold = azimut,
              .Selection = selection ? std::optional(SelectionOf(store_)) : std::nullopt});
}

// The measuring run over the whole recording that follows an edit of it.
void FrmMain::MeasureWholeRecording() { Measure(ThresholdBoxValue(), false); }

void FrmMain::RunConvert(const ConvertInputs& inputs) {
  if (!folder_) return;
  ConvertOutput output = Convert(store_, list_, *folder_, settings_, decoderState_, inputs);
  // A Spectrum decoding's failed stretches are decoded again from a conditioned copy while
  // the entry is checked; the recording shown stays as it is.
  if (inputs.Mode == ConvertMode::Decode && inputs.Family == FamilyCode::Spectrum &&
      output.BlockFileError.ok()) {
    const ConditionMode mode =
        conditionAction_->isChecked() ? ConditionMode::Auto : ConditionMode::Off;
    output.BlockFileError =
        ConditionBadStretches(store_, settings_, inputs, mode, list_, *folder_).block_files;
  }
  blockListView_->Fill(list_);
  if (output.ChartRedrawn) {
    const LevelChartPen pen =
        settings_.MeasureMethod == kRmsValue ? LevelChartPen::RmsValue : LevelChartPen::Surfaces;
    levelChart_->Draw(output.PulseList, pen);
  }
  levelChart_->SetPulseMax(decoderState_.PulseMax);
  if (!output.BlockFileError.ok()) {
    ShowBlockFileError(output.BlockFileError.error());
    return;
  }
  if (inputs.Mode == ConvertMode::Decode) saveImageAction_->setEnabled(true);
}

// A decoding whose block file could not be written leaves "Save Binarys." off: the list shows a
// block that no image could hold.
void FrmMain::ShowBlockFileError(const Error& error) {
  saveImageAction_->setEnabled(false);
  ShowError(tr("Decoding failed"), tr("A block could not be stored, so no image can be saved:\n%1")
                                       .arg(QString::fromStdString(error.message)));
}

void FrmMain::RunProgramDecoder(const ProgramDecoder& decoder) {
  if (!folder_) return;
  const Status decoded =
      decoder.Decode(store_, SelectionOf(store_), BoxNumber(*thresholdBox_), list_, *folder_);
  blockListView_->Fill(list_);
  if (!decoded.ok()) ShowBlockFileError(decoded.error());
}

void FrmMain::TriggerLevelPicked(int32_t value) {
  triggerLevelBox_->setText(QString::number(value));
}

void FrmMain::IgnoreLevelPicked(int32_t value) {
  settings_.IgnoreLevel = value;
  ignoreLevelBox_->setText(QString::number(value));
}

// Chooses the threshold and both levels as `morvandell-cli decode` does, for a Spectrum decoding
// of what the threshold scroll bar measures (the selection while it is set, else the whole
// recording).
void FrmMain::AutoTriggerLevel() {
  if (IsBusy()) return;
  WaitPanel::Hold hold(*waitPanel_);
  LetPendingEventsRun();
  // The threshold first, as the command line chooses it: the levels are chosen under it. The
  // bar's move is measured once the wait notice is lowered.
  const int32_t threshold = ChooseSilenceThreshold(store_.WaveData);
  SetThresholdBar(threshold - kThresholdTop);
  thresholdBox_->setText(QString::number(threshold));
  const morvandell::Result<TriggerLevels> levels =
      ChooseAutomaticLevels(DecodeInputs(selectionSet_, FamilyCode::Spectrum), {});
  if (!levels.ok()) {
    prompts_.ShowMessage({this, MessageIcon::Warning, tr("Trigger level"),
                          QString::fromStdString(levels.error().message), false});
    return;
  }
  ShowChosenLevels(levels.value());
}

void FrmMain::ScrollViewTo(int64_t sample) {
  if (store_.IsEmpty() || store_.ScrollRatio <= 0 || sample > store_.HighestIndex()) return;
  // The scroll bar moves in steps of ScrollRatio samples; the view starts at the sample itself.
  {
    const QSignalBlocker quiet(viewScrollBar_);
    viewScrollBar_->setValue(static_cast<int>(sample / store_.ScrollRatio));
  }
  view_.ViewStart = static_cast<int32_t>(sample);
  startTimeBox_->setText(QString::fromStdString(SecondsTimeText(sample, store_.WorkingRate)));
  startMinutesBox_->setText(QString::fromStdString(MinutesTimeText(sample, store_.WorkingRate)));
  Refresh_Disp();
}

}  // namespace morvandell
