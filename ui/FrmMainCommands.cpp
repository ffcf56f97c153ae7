// The file and conversion commands of the menu bar: load a recording, save it as WAV, save
// the block list as a tape image, and run the decoder on the recording or the selection.
#include <QAction>
#include <QCoreApplication>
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
#include "blocks/BlockListView.h"
#include "blocks/ShowBlocks.h"
#include "blocks/tap_writer.h"
#include "blocks/tzx_writer.h"
#include "decoder/LevelPic.h"
#include "decoder/tape_families.h"
#include "ui/FrmMain.h"
#include "ui/Prompts.h"
#include "ui/SoundImage.h"
#include "ui/WaitPanel.h"
#include "ui/clsCDEx.h"

namespace morvandell {

namespace {

constexpr int kScrollMaximum = 32767;
constexpr int kFirstLoadThreshold = 130;  // the first measuring run after a load uses this

const QString kLoadFilter =
    "Sound files  (*.wav)|*.wav|Raw sound files (*.Raw : 44-22Khz/8bits)|*.raw|"
    "FLAC, AIFF and OGG files|*.flac;*.aif;*.aiff;*.ogg;*.oga|Other files (*.*)|*.*";
const QString kSaveWavFilter = " Sound files  (*.wav)|*.wav| Other files (*.*)|*.*";
const QString kTapeFilter =
    "Tape files  (*.TZX)|*.tzx|Tape files (*.TAP)|*.tap|Other files (*.*)|*.*";

QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }

QString LastFourUpper(const QString& name) { return name.right(4).toUpper(); }

QString WarningList(const std::vector<std::string>& warnings) {
  QStringList lines;
  for (const std::string& warning : warnings) lines << QString::fromStdString(warning);
  return lines.join('\n');
}

}  // namespace

// The window's dialog object, made on first use, set up as every file command sets it.
clsCDEx& FrmMain::Dialog(const QString& title, const QString& offeredName,
                         const QString& initialDir, const QString& filter) {
  if (!dialog_) dialog_ = std::make_unique<clsCDEx>(prompts_);
  clsCDEx& dialog = *dialog_;
  dialog.CancelError = true;
  dialog.DialogTitle = title;
  dialog.Filename = offeredName;
  dialog.InitDir = initialDir;
  dialog.hOwner = this;
  dialog.Filter = filter;
  dialog.SelDir = ProgramFolder();
  return dialog;
}

QString FrmMain::InitialSoundFolder() const {
  return lastFolder_.isEmpty() ? ProgramFolder() + "/wav" : lastFolder_;
}

void FrmMain::ShowError(const QString& title, const QString& text) {
  prompts_.ShowMessage({this, MessageIcon::Error, title, text, false});
}

void FrmMain::Mnu_Load_Click() {
  if (IsBusy()) return;
  clsCDEx& dialog = Dialog("Load a 'WAV' file...", "", InitialSoundFolder(), kLoadFilter);
  dialog.ShowOpen();
  activateWindow();
  LoadFile(dialog.Filename);
}

void FrmMain::LoadFile(const QString& path) {
  if (IsBusy()) return;
  lastFolder_ = QString::fromStdString(FolderOf(path.toStdString()));
  if (path.isEmpty() || !QFileInfo(path).isFile()) return;
  const QString file = QFileInfo(path).absoluteFilePath();

  Mnu_SAll->setText("Select ALL");
  Unselect();

  LoadResult loaded;
  {
    WaitPanel::Hold hold(*wait);
    LetPendingEventsRun();
    loaded = LoadSamples(file.toStdString(), store_);
  }
  if (!loaded.ok()) {
    // The recording held so far stays as it was.
    switch (loaded.error().kind) {
      case LoadFailure::TooBig:
        ShowError("File too big ! (Buffer overflow)",
                  "Try to cut your 'wav' file \nin files fewer than 100Mb.");
        break;
      case LoadFailure::Corrupt:
        ShowError("Wav format corrupt!", "The wav's header is corrupt.");
        break;
      case LoadFailure::Unreadable:
        ShowError("Load failed", QString::fromStdString(loaded.error().message));
        break;
    }
    return;
  }

  {
    WaitPanel::Hold hold(*wait);
    Mnu_SAll->setEnabled(true);
    Mnu_SaveBin->setEnabled(false);
    list_.Clear();
    ListView->Fill(list_);
    setWindowTitle("Input sound : " + file);
    StatusPanel->setText(
        QString::fromStdString(StatusText(store_.Info, IsRawFileName(file.toStdString()))));

    store_.ErrorMarks.assign(store_.WaveData.size(), 0);
    store_.ScrollRatio = static_cast<double>(store_.HighestIndex()) / kScrollMaximum;
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(10);
    HScroll1->setValue(0);
    view_.ViewStart = 0;
    store_.SelStart = 0;
    store_.SelEnd = 0;

    Mnu_Convert->setEnabled(true);
    Sound_Image->setEnabled(true);
    Go2St->setEnabled(false);
    Go2Ed->setEnabled(false);

    LetPendingEventsRun();
    Refresh_Disp();
    LetPendingEventsRun();
    ShowBlocksBar->Refresh_Blocs();
    Measure(kFirstLoadThreshold, false);
  }
  Info->show();
  Mnu_Tools->menuAction()->setEnabled(true);
  undoReady_ = false;
  Mnu_Undo->setEnabled(false);
  Mnu_SetS->setEnabled(false);
  Mnu_CutS->setEnabled(false);
  LevelPicture->SetLevelLineVisible(false);
  Mnu_Save->setEnabled(true);
  AutoLevel->setEnabled(true);
}

// Clears the selection, as "Unselect." does.
void FrmMain::Unselect() {
  Sound_Image->SetSelectionVisible(false);
  store_.SelStart = 0;
  store_.SelEnd = 0;
  Go2St->setEnabled(false);
  Go2Ed->setEnabled(false);
  Refresh_Disp();
  SetSelectionGroupEnabled(false);
}

void FrmMain::Mnu_Save_Click() {
  if (IsBusy() || store_.IsEmpty()) return;
  clsCDEx& dialog = Dialog("Save a 'WAV' file...", "", InitialSoundFolder(), kSaveWavFilter);
  dialog.ShowSave();
  activateWindow();
  if (dialog.Filename.isEmpty()) return;

  lastFolder_ = QString::fromStdString(FolderOf(dialog.Filename.toStdString()));
  const std::string name = WavSaveName(dialog.Filename.toStdString());
  const Status saved = Save_Wav(store_.WaveData, name);
  if (!saved.ok()) {
    ShowError("Save failed", QString("%1 was not saved:\n%2")
                                 .arg(QString::fromStdString(name),
                                      QString::fromStdString(saved.error().message)));
  }
}

void FrmMain::Mnu_SaveBin_Click() {
  if (IsBusy()) return;
  clsCDEx& dialog =
      Dialog("Save the result file...", "MyTape.tzx", ProgramFolder() + "/Tape", kTapeFilter);
  dialog.ShowSave();
  activateWindow();
  QString name = dialog.Filename;
  if (name.isEmpty()) return;

  if (LastFourUpper(name) != ".TZX" && LastFourUpper(name) != ".TAP") {
    const QString answer =
        prompts_.AskText({this,
                          "You had to choose an output file format (TZX or TAP)\n"
                          "Please enter the file extension : TZX or TAP",
                          "File Format:", "TZX"});
    ResultFrame->setTitle(answer);
    if (answer.toUpper() != "TZX" && answer.toUpper() != "TAP") ResultFrame->setTitle("TZX");
    name += "." + ResultFrame->title();
  }
  if (!folder_) {
    ShowError("Save failed", name + " was not saved:\nthere is no block folder.");
    return;
  }

  const std::string file = name.toStdString();
  std::optional<morvandell::Result<ImageReport>> written;
  if (LastFourUpper(name) == ".TZX") written.emplace(Make_TZX(list_, *folder_, file));
  if (LastFourUpper(name) == ".TAP") written.emplace(Make_TAP(list_, *folder_, file));
  if (!written) return;
  if (!written->ok()) {
    ShowError("Save failed", QString("%1 was not saved:\n%2")
                                 .arg(name, QString::fromStdString(written->error().message)));
  } else if (!written->value().warnings.empty()) {
    ShowError("Entries left out", QString("%1 was saved without these entries:\n%2")
                                      .arg(name, WarningList(written->value().warnings)));
  }
}

void FrmMain::Mnu_Convert_Click() {
  if (IsBusy()) return;
  WaitPanel::Hold hold(*wait);
  LetPendingEventsRun();
  RunConvert(DecodeInputs(false, FamilyCode::Spectrum));
}

// What most "Convert selection." entries do: "Save Binarys." off and the list emptied, then
// `decode` under the wait panel.
void FrmMain::DecodeSelectionWaiting(const std::function<void()>& decode) {
  if (IsBusy()) return;
  Mnu_SaveBin->setEnabled(false);
  list_.Clear();
  ListView->Fill(list_);
  WaitPanel::Hold hold(*wait);
  LetPendingEventsRun();
  decode();
}

void FrmMain::ConvertSelection(FamilyCode family) {
  DecodeSelectionWaiting([&] { RunConvert(DecodeInputs(true, family)); });
}

// "5 bips.": the selection decoded as five-pulse coding, without the wait panel.
void FrmMain::Mnu_Convert6_Click() {
  if (IsBusy()) return;
  RunConvert(DecodeInputs(true, FamilyCode::FiveBits));
}

// "ZX81 Block (4/9).": the selection decoded by pulse counts. Nothing makes "Save Binarys."
// available again.
void FrmMain::Mnu_Convert2_Z_Click() {
  DecodeSelectionWaiting([&] { RunProgramDecoder(kZx81PulseCountDecoder); });
}

// "ZX81 Block [pause]": the selection decoded by pause lengths, and nothing else.
void FrmMain::Mnu_Convert2_Z2_Click() {
  if (IsBusy()) return;
  RunProgramDecoder(kZx81PauseDecoder);
}

}  // namespace morvandell
