// The decoder controls of the main window: the threshold scroll bar, the trigger and ignore
// levels picked on the level chart or by "Auto", the method panel, and the runs of Convert.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <limits>
#include <new>

#include "audio/wav_reader.h"
#include "common/numbers.h"
#include "common/time_text.h"
#include "decoder/level_chooser.h"
#include "decoder/silence_threshold.h"
#include "decoder/tape_families.h"
#include "ui/FrmMain.h"
#include "ui/Prompts.h"
#include "ui/SoundImage.h"
#include "ui/WaitPanel.h"
#include "ui/widgets/BlockListView.h"
#include "ui/widgets/LevelPic.h"
#include "ui/widgets/ShowBlocks.h"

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

std::optional<SampleRange> FrmMain::SelectionRange() const {
  if (view_.SelStart == 0 || view_.SelEnd == 0) return std::nullopt;
  return SampleRange{view_.SelStart, view_.SelEnd};
}

// The threshold is the user's once moved or typed since the load, else chosen from the
// recording; the trigger level is the box's number, else chosen; the ignore level is the box's
// when a trigger level is set or the box holds one, else chosen with the trigger level.
DecodeRequest FrmMain::DecodeRequestFor(bool selection, const TapeFamily& family,
                                        const ProgramDecoder* program) const {
  const bool ignoreSet = triggerLevel_.has_value() || settings_.IgnoreLevel > 0;
  return {.Mode = ConvertMode::Decode,
          .Family = &family,
          .Program = program,
          .Threshold = thresholdChosen_ ? std::optional(BoxNumber(*thresholdBox_)) : std::nullopt,
          .Trigger = triggerLevel_,
          .Ignore = ignoreSet ? std::optional(settings_.IgnoreLevel) : std::nullopt,
          .Range = selection ? SelectionRange() : std::nullopt,
          .Condition = conditionAction_->isChecked() ? ConditionMode::Auto : ConditionMode::Off,
          .ChannelByDecoding = !selection};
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
  thresholdChosen_ = true;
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
  RunDecode({.Mode = ConvertMode::MeasureOnly,
             .Threshold = azimut,
             .Trigger = 0,
             .Ignore = settings_.IgnoreLevel,
             .Range = selection ? SelectionRange() : std::nullopt});
}

// The measuring run over the whole recording that follows an edit of it.
void FrmMain::MeasureWholeRecording() { Measure(ThresholdBoxValue(), false); }

FrmMain::DecodeRun FrmMain::RunDecode(const DecodeRequest& request) {
  // No block folder: none could be made at start, or the window has closed. Nothing decodes.
  if (!session_.Folder()) return DecodeRun::Failed;
  session_.SetSettings(settings_);
  morvandell::Result<DecodeReport> decoded = Error{""};
  try {
    decoded = session_.Decode(request, waitPanel_->Reporter());
  } catch (const std::bad_alloc&) {
    // The recording stays; the list may be cut short, so no image is offered from it.
    blockListView_->Fill(session_.Blocks());
    saveImageAction_->setEnabled(false);
    ShowMergeState();
    ShowError(tr("Decoding failed"),
              tr("There is not enough memory to measure and decode the recording."));
    return DecodeRun::Failed;
  }
  blockListView_->Fill(session_.Blocks());
  ShowMergeState();
  if (!decoded.ok() && decoded.error().kind == ErrorKind::Cancelled) {
    // The session put back the samples (another channel may have been shown meanwhile), the
    // list and the levels.
    waveView_->SamplesChanged();
    Refresh_Disp();
    blockBar_->Refresh_Blocs();
    statusPanel_->setText(
        request.Mode == ConvertMode::MeasureOnly
            ? tr("Measuring cancelled: the recording and the list are unchanged.")
            : tr("Decoding cancelled: the recording and the list are unchanged."));
    return DecodeRun::Cancelled;
  }
  if (!decoded.ok()) {
    saveImageAction_->setEnabled(false);
    prompts_.ShowMessage({this, MessageIcon::Warning, tr("Trigger level"),
                          tr("No trigger level is set and none could be chosen automatically:\n%1")
                              .arg(QString::fromStdString(decoded.error().message)),
                          false});
    return DecodeRun::Failed;
  }
  ShowDecodeReport(request, decoded.value());
  if (!decoded.value().BlockFiles.ok()) {
    ShowBlockFileError(decoded.value().BlockFiles.error());
    return DecodeRun::Failed;
  }
  // A program decoder leaves "Save Binarys." as it was; its caller decides.
  if (request.Mode == ConvertMode::Decode && !request.Program) saveImageAction_->setEnabled(true);
  return DecodeRun::Decoded;
}

// The level chart, the levels and threshold the session chose, the channel it decoded (the
// samples too when another channel won), and the status bar's account of them.
void FrmMain::ShowDecodeReport(const DecodeRequest& request, const DecodeReport& report) {
  if (report.ChartRedrawn) {
    const LevelChartPen pen =
        settings_.MeasureMethod == kRmsValue ? LevelChartPen::RmsValue : LevelChartPen::Surfaces;
    levelChart_->Draw(report.PulseList, pen);
  }
  levelChart_->SetPulseMax(session_.State().PulseMax);
  if (request.Mode != ConvertMode::Decode) return;
  if (!request.Threshold) {
    // Shown, not chosen: the bar's move must not measure again and replace the list.
    const QSignalBlocker quietBar(thresholdBar_);
    const QSignalBlocker quietBox(thresholdBox_);
    SetThresholdBar(report.Threshold - kThresholdTop);
    thresholdBox_->setText(QString::number(report.Threshold));
    waveView_->SetThresholdMarker(report.Threshold - kThresholdTop);
  }
  QString status =
      QString::fromStdString(StatusText(store_.Info, IsRawFileName(recordingPath_.toStdString())));
  if (report.LevelsChosen && report.Trigger) {
    ShowChosenLevels({.Slevel = *report.Trigger, .IgnoreLevel = report.Ignore.value_or(0)});
    status = tr("No trigger level was set: automatic levels used (trigger level %1, ignored "
                "level %2).")
                 .arg(*report.Trigger)
                 .arg(settings_.IgnoreLevel);
  }
  if (!report.Channel.empty())
    status += tr(" Channel decoded: %1.").arg(QString::fromStdString(report.Channel));
  statusPanel_->setText(status);
  if (report.Changed.Samples) {
    waveView_->SamplesChanged();
    Refresh_Disp();
    blockBar_->Refresh_Blocs();
  }
}

// A decoding whose block file could not be written leaves "Save Binarys." off: the list shows a
// block that no image could hold.
void FrmMain::ShowBlockFileError(const Error& error) {
  saveImageAction_->setEnabled(false);
  ShowError(tr("Decoding failed"), tr("A block could not be stored, so no image can be saved:\n%1")
                                       .arg(QString::fromStdString(error.message)));
}

FrmMain::DecodeRun FrmMain::RunProgramDecoder(const ProgramDecoder& decoder) {
  return RunDecode(DecodeRequestFor(true, kSpectrumFamily, &decoder));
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
  const morvandell::Result<TriggerLevels> levels = ChooseAutomaticLevels(
      {.Mode = ConvertMode::Decode,
       .Threshold = threshold,
       .Selection =
           selectionSet_ ? std::optional(SelectionOf(view_.SelStart, view_.SelEnd)) : std::nullopt,
       .Family = FamilyCode::Spectrum},
      {});
  if (!levels.ok()) {
    prompts_.ShowMessage({this, MessageIcon::Warning, tr("Trigger level"),
                          QString::fromStdString(levels.error().message), false});
    return;
  }
  ShowChosenLevels(levels.value());
}

void FrmMain::ScrollViewTo(int64_t sample) {
  if (store_.IsEmpty() || view_.ScrollRatio <= 0 || sample > store_.HighestIndex()) return;
  // The scroll bar moves in steps of ScrollRatio samples; the view starts at the sample itself.
  {
    const QSignalBlocker quiet(viewScrollBar_);
    viewScrollBar_->setValue(static_cast<int>(sample / view_.ScrollRatio));
  }
  view_.ViewStart = static_cast<int32_t>(sample);
  startTimeBox_->setText(QString::fromStdString(SecondsTimeText(sample, store_.WorkingRate)));
  startMinutesBox_->setText(QString::fromStdString(MinutesTimeText(sample, store_.WorkingRate)));
  Refresh_Disp();
}

}  // namespace morvandell
