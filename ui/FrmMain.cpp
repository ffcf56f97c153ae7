// The main window's life: creation, the wiring of its controls, drops and the way out.
#include "ui/FrmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "ui/BlockListCommands.h"
#include "ui/MethodPanel.h"
#include "ui/Prompts.h"
#include "ui/SoundImage.h"
#include "ui/Twips.h"
#include "ui/WaitPanel.h"
#include "ui/adjust/FrmAdjust.h"
#include "ui/widgets/BlockListView.h"
#include "ui/widgets/LevelPic.h"
#include "ui/widgets/ShowBlocks.h"

namespace morvandell {

namespace {

constexpr const char* kProgramCaption = QT_TRANSLATE_NOOP("morvandell::FrmMain", "Morvandell 1.62");
constexpr int kTagPreviewMs = 1000;
// The window's place on the screen, in twips.
constexpr int kWindowLeft = 930;
constexpr int kWindowTop = 2325;

// The one local file a drop carries, or an empty text.
QString DroppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().first();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

FrmMain::FrmMain(Prompts& prompts, QWidget* parent) : QMainWindow(parent), prompts_(prompts) {
  setObjectName("FrmMain");
  setWindowTitle(tr(kProgramCaption));
  setAcceptDrops(true);

  BuildLayout();
  createActions();
  adjustWindow_ = new FrmAdjust(session_, view_, *this, prompts_, this);
  ResizeToStartingLayout();
  move(Px(kWindowLeft), Px(kWindowTop));

  BlockFolder::RemoveAbandoned();
  if (const Status folder = session_.OpenBlockFolder(); !folder.ok()) {
    // Without a block folder the decoder cannot keep block bytes; say so once, at start.
    QTimer::singleShot(0, this, [this, message = folder.error().message] {
      ShowError(tr("Block folder"), QString::fromStdString(message));
    });
  }

  connect(thresholdBar_, &QScrollBar::valueChanged, this,
          [this] { ThresholdChanged(ThresholdBarValue()); });
  connect(viewScrollBar_, &QScrollBar::valueChanged, waveView_, &SoundImage::ScrollTo);
  connect(waveView_, &SoundImage::timeChanged, this,
          [this](const QString& time, const QString& timeM) {
            startTimeBox_->setText(time);
            startMinutesBox_->setText(timeM);
          });
  connect(waveView_, &SoundImage::thresholdPicked, this, &FrmMain::SetThresholdBar);
  connect(waveView_, &SoundImage::contextRequested, this, [this](int32_t, const QPoint& globalPos) {
    addSilenceAction_->setEnabled(view_.SelStart != 0);
    tagPreviewTimer_.stop();
    viewMenu_->exec(globalPos - QPoint(viewMenu_->sizeHint().width() / 2, 0));
    tagPreviewTimer_.start();
  });
  connect(blockBar_, &ShowBlocks::scrollRequested, viewScrollBar_, &QScrollBar::setValue);
  connect(levelChart_, &LevelPic::triggerLevelPicked, this, &FrmMain::TriggerLevelPicked);
  connect(levelChart_, &LevelPic::ignoreLevelPicked, this, &FrmMain::IgnoreLevelPicked);
  connect(autoLevelButton_, &QPushButton::clicked, this, &FrmMain::AutoTriggerLevel);
  connect(methodPanel_, &MethodPanel::methodClicked, this, &FrmMain::Methode);
  connect(byteStartBox_, &QComboBox::currentIndexChanged, this,
          [this](int index) { settings_.ByteStart = index < 0 ? 0 : index; });
  connect(blockListView_, &BlockListView::blockActivated, this, &FrmMain::ScrollViewTo);
  blockCommands_ = new BlockListCommands(
      {this, &prompts_, &session_.Blocks(), blockListView_, [this] { return Folder(); },
       [this](const BlockEdit& edit) { return session_.EditBlock(edit); },
       [this] { return lastFolder_; }});
  connect(blockCommands_, &BlockListCommands::edited, this, &FrmMain::Refresh);
  connect(waitPanel_, &WaitPanel::lowered, this, &FrmMain::MeasurePendingThreshold);
  connect(waitPanel_, &WaitPanel::lowered, this, [this] {
    if (closePending_) close();
  });

  // The timer hides the tag preview a while after the pointer last moved.
  tagPreviewTimer_.setObjectName("Timer2");
  tagPreviewTimer_.setInterval(kTagPreviewMs);
  WireSelectionCommands();
  WireIgnoreLevelBox();
  WireTriggerLevelBox();
  WirePlayback();
  WireTagControls();
  WireZoomCommands();
  WireWaveArea();
  tagPreviewTimer_.start();

  hintFrame_->hide();
  ApplyStartState();
}

FrmMain::~FrmMain() = default;

bool FrmMain::IsBusy() const { return waitPanel_->IsUp(); }

int FrmMain::ThresholdBarValue() const { return -thresholdBar_->value(); }

void FrmMain::SetThresholdBar(int value) { thresholdBar_->setValue(-value); }

void FrmMain::Refresh_Disp() { waveView_->Refresh_Disp(); }

void FrmMain::Methode(int32_t SetMethode) {
  if (morvandell::Methode(settings_, SetMethode)) methodPanel_->ShowChosen(SetMethode);
}

void FrmMain::Exit() {
  LetPendingEventsRun();
  close();
}

void FrmMain::closeEvent(QCloseEvent* event) {
  // A close asked for while a command runs (the session ending, the window's close button)
  // waits for the command, which still uses the block folder, and then closes the window.
  if (IsBusy()) {
    closePending_ = true;
    event->ignore();
    return;
  }
  if (!MayDiscardUnsavedWork()) {
    event->ignore();
    return;
  }
  // Every way out removes the block files and their folder.
  session_.RemoveBlockFolder();
  SaveSettings();
  LetPendingEventsRun();
  adjustWindow_->close();
  event->accept();
}

void FrmMain::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void FrmMain::dropEvent(QDropEvent* event) {
  const QString path = DroppedFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  // Loaded once the drop has finished, so the dragging program is not kept waiting.
  QTimer::singleShot(0, this, [this, path] {
    if (!IsBusy() && MayDiscardUnsavedWork()) LoadFile(path);
  });
}

}  // namespace morvandell
