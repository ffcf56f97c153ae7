// The file and conversion commands of the menu bar: load a recording, save it as WAV, save
// the block list as a tape image, run the decoder on the recording or the selection, and merge
// other takes of the tape into the decoded list.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <functional>

#include "audio/paths.h"
#include "audio/wav_reader.h"
#include "audio/wav_writer.h"
#include "blocks/image_format.h"
#include "decoder/tape_families.h"
#include "ui/FrmMain.h"
#include "ui/Prompts.h"
#include "ui/SoundImage.h"
#include "ui/SoundPlayer.h"
#include "ui/WaitPanel.h"
#include "ui/widgets/BlockListView.h"
#include "ui/widgets/LevelPic.h"
#include "ui/widgets/ShowBlocks.h"

namespace morvandell {

namespace {

constexpr int kFirstLoadThreshold = 130;  // the first measuring run after a load uses this

constexpr const char* kLoadFilter = QT_TRANSLATE_NOOP(
    "morvandell::FrmMain",
    "Sound recordings (*.wav *.flac *.aiff *.aif *.ogg *.mp3 *.raw)|"
    "*.wav;*.flac;*.aiff;*.aif;*.ogg;*.mp3;*.raw|"
    "Sound files  (*.wav)|*.wav|Raw sound files (*.Raw : 44-22Khz/8bits)|*.raw|"
    "FLAC, AIFF and OGG files|*.flac;*.aif;*.aiff;*.ogg;*.oga|Other files (*.*)|*.*");
constexpr const char* kSaveWavFilter =
    QT_TRANSLATE_NOOP("morvandell::FrmMain", " Sound files  (*.wav)|*.wav| Other files (*.*)|*.*");
constexpr const char* kTapeFilter =
    QT_TRANSLATE_NOOP("morvandell::FrmMain",
                      "Tape files  (*.TZX)|*.tzx|Tape files (*.TAP)|*.tap|Other files (*.*)|*.*");

QString WarningList(const Warnings& warnings) {
  QStringList lines;
  for (const std::string& warning : warnings) lines << QString::fromStdString(warning);
  return lines.join('\n');
}

}  // namespace

QString FrmMain::AskFileName(FileDialogKind kind, const QString& title, const QString& offeredName,
                             const QString& initialDir, const QString& filter) {
  FileDialogRequest request;
  request.kind = kind;
  request.owner = this;
  request.title = title;
  request.initialDir = initialDir;
  request.fileName = offeredName;
  request.filters = ParseFilter(filter);
  const QString path = prompts_.AskFileName(request);
  return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

QString FrmMain::DialogFolder() const {
  return QString::fromStdString(morvandell::DialogFolder(
      recordingPath_.toStdString(), lastFolder_.toStdString(), QDir::homePath().toStdString()));
}

// The loaded recording's name with `extension` in place of its own, or empty.
QString FrmMain::OfferedName(const QString& extension) const {
  return QString::fromStdString(
      morvandell::OfferedName(recordingPath_.toStdString(), extension.toStdString()));
}

void FrmMain::ShowError(const QString& title, const QString& text) {
  prompts_.ShowMessage({this, MessageIcon::Error, title, text, false});
}

void FrmMain::LoadWav() {
  if (IsBusy() || !MayDiscardUnsavedWork()) return;
  const QString path = AskFileName(FileDialogKind::Open, tr("Load a 'WAV' file..."), "",
                                   DialogFolder(), tr(kLoadFilter));
  activateWindow();
  LoadFile(path);
}

void FrmMain::LoadFile(const QString& path) {
  if (IsBusy()) return;
  lastFolder_ = QString::fromStdString(FolderOf(path.toStdString()));
  // A missing file, a folder or a FIFO is refused by LoadSamples with its reason in a box.
  if (path.isEmpty()) return;
  const QString file = QFileInfo(path).absoluteFilePath();

  Unselect();

  Status loaded;
  Changes changes;
  {
    WaitPanel::Hold hold(*waitPanel_);
    LetPendingEventsRun();
    player_->Stop();  // the recording it plays is about to be replaced
    const morvandell::Result<Changes> changed = session_.Load(file.toStdString());
    if (changed.ok())
      changes = changed.value();
    else
      loaded = changed.error();
  }
  if (!loaded.ok()) {
    // The recording held so far stays as it was.
    switch (loaded.error().kind) {
      case ErrorKind::TooBig:
        ShowError(tr("File too big ! (Buffer overflow)"),
                  tr("Try to cut your 'wav' file \nin files fewer than 100Mb."));
        break;
      case ErrorKind::Corrupt:
        ShowError(tr("Wav format corrupt!"), tr("The wav's header is corrupt."));
        break;
      case ErrorKind::Failed:
      case ErrorKind::Cancelled:  // a load offers no Cancel: shown as any other failure
        ShowError(tr("Load failed"), QString::fromStdString(loaded.error().message));
        break;
    }
    return;
  }

  {
    WaitPanel::Hold hold(*waitPanel_);
    selectAllAction_->setEnabled(true);
    viewMenu_->findChild<QAction*>("Mnu_SelA")->setEnabled(true);
    saveImageAction_->setEnabled(false);
    recordingPath_ = file;
    ShowTitle();
    RememberRecent(file);
    statusPanel_->setText(
        QString::fromStdString(StatusText(store_.Info, IsRawFileName(file.toStdString()))));

    // The levels picked for the last recording would spoil the decoding of this one.
    ShowIgnoreLevel(0);
    ForgetTriggerLevel();
    viewScrollBar_->setValue(0);
    view_.ViewStart = 0;
    view_.Zoom = StartingZoom(static_cast<int64_t>(store_.WaveData.size()));

    convertAction_->setEnabled(true);
    playAction_->setEnabled(true);
    waveView_->setEnabled(true);
    goToStartButton_->setEnabled(false);
    goToEndButton_->setEnabled(false);

    LetPendingEventsRun();
    Refresh(changes);
    Measure(kFirstLoadThreshold, false);
    thresholdChosen_ = false;  // a decoding chooses it until the user sets it
  }
  hintFrame_->show();
  toolsMenu_->menuAction()->setEnabled(true);
  setSilenceAction_->setEnabled(false);
  cutSelectionAction_->setEnabled(false);
  levelChart_->SetLevelLineVisible(false);
  saveWavAction_->setEnabled(true);
  autoLevelButton_->setEnabled(true);
}

// Clears the selection, as "Unselect." does.
void FrmMain::Unselect() {
  waveView_->SetSelectionVisible(false);
  view_.SelStart = 0;
  view_.SelEnd = 0;
  PassSelectionOn();
  goToStartButton_->setEnabled(false);
  goToEndButton_->setEnabled(false);
  Refresh_Disp();
  SetSelectionGroupEnabled(false);
}

bool FrmMain::SaveWavAs() {
  if (IsBusy() || store_.IsEmpty()) return false;
  const QString path = AskFileName(FileDialogKind::Save, tr("Save a 'WAV' file..."),
                                   OfferedName(".wav"), DialogFolder(), tr(kSaveWavFilter));
  activateWindow();
  if (path.isEmpty()) return false;

  lastFolder_ = QString::fromStdString(FolderOf(path.toStdString()));
  const std::string name = WavSaveName(path.toStdString());
  Status saved;
  {
    WaitPanel::Hold hold(*waitPanel_);
    LetPendingEventsRun();
    saved = session_.SaveRecording(name, waitPanel_->Reporter());
  }
  if (!saved.ok() && saved.error().kind == ErrorKind::Cancelled) {
    statusPanel_->setText(
        tr("Saving cancelled: %1 was not written.").arg(QString::fromStdString(name)));
    return false;
  }
  if (!saved.ok()) {
    ShowError(tr("Save failed"), tr("%1 was not saved:\n%2")
                                     .arg(QString::fromStdString(name),
                                          QString::fromStdString(saved.error().message)));
    return false;
  }
  ShowTitle();
  return true;
}

bool FrmMain::SaveTapeImage() {
  if (IsBusy()) return false;
  const QString offered = OfferedName(".tzx");
  QString name =
      AskFileName(FileDialogKind::Save, tr("Save the result file..."),
                  offered.isEmpty() ? tr("MyTape.tzx") : offered, DialogFolder(), tr(kTapeFilter));
  activateWindow();
  if (name.isEmpty()) return false;

  if (!ImageFormatByName(name.toStdString())) {
    const QString answer = prompts_.AskText({this,
                                             tr("The file name has no image format (TZX or TAP).\n"
                                                "Please enter the file extension: TZX or TAP"),
                                             tr("File Format:"), "TZX"});
    // The extension typed as it was typed; anything but TZX or TAP gives TZX. The result
    // frame's title shows the extension chosen.
    const bool known = answer.toUpper() == "TZX" || answer.toUpper() == "TAP";
    chosenExtension_ = known ? answer : QString("TZX");
    resultFrame_->setTitle(chosenExtension_);
    name += "." + chosenExtension_;
  }

  Warnings warnings;
  if (const Status written = session_.ExportImage(name.toStdString(), warnings); !written) {
    // An image with no decoded block is refused: the file already there is worth more.
    const bool empty = session_.BlocksWithFiles().empty();
    ShowError(empty ? tr("Nothing to save") : tr("Save failed"),
              empty ? tr("%1\nDecode the recording first.")
                          .arg(QString::fromStdString(written.error().message))
                    : tr("%1 was not saved:\n%2")
                          .arg(name, QString::fromStdString(written.error().message)));
    return false;
  }
  ShowTitle();
  // An entry left out makes the image incomplete: an error. A clamped pause is in the image, only
  // shorter, and a kept recording is in it in a block some readers refuse: the user is told.
  Warnings leftOut;
  Warnings changed;
  for (const std::string& warning : warnings)
    (warning.ends_with(", left out of the image.") ? leftOut : changed).push_back(warning);
  if (!leftOut.empty()) {
    ShowError(tr("Entries left out"),
              tr("%1 was saved without these entries:\n%2").arg(name, WarningList(leftOut)));
  }
  Warnings shortened;
  Warnings notes;
  for (std::string& warning : changed)
    (warning.find(": pause of ") != std::string::npos ? shortened : notes)
        .push_back(std::move(warning));
  if (!shortened.empty()) {
    prompts_.ShowMessage(
        {this, MessageIcon::Information, tr("Pauses shortened"),
         tr("%1 was saved with these pauses shortened:\n%2").arg(name, WarningList(shortened))});
  }
  if (!notes.empty()) {
    prompts_.ShowMessage({this, MessageIcon::Information, tr("Recordings kept"),
                          tr("%1 was saved.\n%2").arg(name, WarningList(notes))});
  }
  return true;
}

void FrmMain::ConvertSpectrum() {
  if (IsBusy()) return;
  WaitPanel::Hold hold(*waitPanel_);
  LetPendingEventsRun();
  RunDecode(DecodeRequestFor(false, kSpectrumFamily));
}

// What most "Convert selection." entries do: "Save Binarys." off and the list emptied, then
// `decode` under the wait panel.
void FrmMain::DecodeSelectionWaiting(const std::function<DecodeRun()>& decode) {
  if (IsBusy()) return;
  const bool imageOffered = saveImageAction_->isEnabled();
  saveImageAction_->setEnabled(false);
  blockListView_->Fill(BlockList());
  WaitPanel::Hold hold(*waitPanel_);
  LetPendingEventsRun();
  // Cancelled, the list is back as it was, and so is what may be saved of it.
  if (decode() == DecodeRun::Cancelled) saveImageAction_->setEnabled(imageOffered);
}

void FrmMain::ConvertSelection(const TapeFamily& family) {
  DecodeSelectionWaiting([&] { return RunDecode(DecodeRequestFor(true, family)); });
}

// "5 bips.": the selection decoded as five-pulse coding, without the wait panel.
void FrmMain::ConvertFiveBips() {
  if (IsBusy()) return;
  RunDecode(DecodeRequestFor(true, kFiveBitsFamily));
}

// "ZX81 Block (4/9).": the selection decoded by pulse counts. Nothing makes "Save Binarys."
// available again.
void FrmMain::ConvertZx81PulseCounts() {
  DecodeSelectionWaiting([&] { return RunProgramDecoder(kZx81PulseCountDecoder); });
}

// A TO7 tape as the machine records it: the selection read into the bytes of a .k7 file, one
// block that "Save Binarys." writes under a .k7 name.
void FrmMain::ConvertTo7Tape() {
  DecodeSelectionWaiting([&] {
    const DecodeRun run = RunProgramDecoder(kTo7TapeDecoder);
    saveImageAction_->setEnabled(!session_.BlocksWithFiles().empty());
    return run;
  });
}

// "ZX81 Block [pause]": the selection decoded by pause lengths, and nothing else.
void FrmMain::ConvertZx81Pauses() {
  if (IsBusy()) return;
  RunProgramDecoder(kZx81PauseDecoder);
}

// "Merge other takes...": the chosen recordings decoded as Spectrum tapes and merged into the
// decoded list as one undo step. Each take chooses its own threshold and levels, as a take
// recorded at another level needs; the rest of the request is the window's own.
void FrmMain::MergeOtherTakes() {
  if (IsBusy() || session_.BlocksWithFiles().empty()) return;
  FileDialogRequest request;
  request.owner = this;
  request.title = tr("Merge other takes of the tape...");
  request.initialDir = DialogFolder();
  request.filters = ParseFilter(tr(kLoadFilter));
  QStringList chosen = prompts_.AskFileNames(request);
  activateWindow();
  if (chosen.isEmpty()) return;
  std::vector<std::string> paths;
  QStringList names;
  for (QString& path : chosen) {
    path = QFileInfo(path).absoluteFilePath();
    paths.push_back(path.toStdString());
    names << QFileInfo(path).fileName();
  }
  lastFolder_ = QString::fromStdString(FolderOf(paths.front()));

  DecodeRequest decoding = DecodeRequestFor(false, kSpectrumFamily);
  decoding.Threshold.reset();
  decoding.Trigger.reset();
  decoding.Ignore.reset();
  morvandell::Result<MergeReport> merged = Error{""};
  {
    WaitPanel::Hold hold(*waitPanel_);
    LetPendingEventsRun();
    session_.SetSettings(settings_);
    merged = session_.MergeTakes(paths, decoding, waitPanel_->Reporter());
  }
  if (!merged.ok() && merged.error().kind == ErrorKind::Cancelled) {
    statusPanel_->setText(tr("Merging cancelled: the list is as it was."));
    return;
  }
  if (!merged.ok()) {
    ShowError(tr("Merge failed"), tr("The takes were not merged; the list is as it was:\n%1")
                                      .arg(QString::fromStdString(merged.error().message)));
    return;
  }
  Refresh(Changes{.Blocks = true});
  saveImageAction_->setEnabled(!session_.BlocksWithFiles().empty());
  const MergeReport& report = merged.value();
  statusPanel_->setText(tr("Merged %1: %2 block(s) mended by a vote of the takes, %3 taken whole "
                           "from another take, %4 added, %5 still BAD.")
                            .arg(names.join(", "))
                            .arg(report.Voted)
                            .arg(report.Replaced)
                            .arg(report.Added)
                            .arg(report.StillBad));
}

// "Merge other takes..." is offered while the list holds decoded blocks to merge into.
void FrmMain::ShowMergeState() { mergeAction_->setEnabled(!session_.BlocksWithFiles().empty()); }

}  // namespace morvandell
