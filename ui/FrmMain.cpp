// The main window's life: creation, the wiring of its controls, drops and the way out.
#include "ui/FrmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "blocks/BlockListView.h"
#include "blocks/ShowBlocks.h"
#include "decoder/LevelPic.h"
#include "ui/MethodPanel.h"
#include "ui/Prompts.h"
#include "ui/SoundImage.h"
#include "ui/Twips.h"
#include "ui/WaitPanel.h"
#include "ui/clsCDEx.h"

namespace morvandell {

namespace {

constexpr const char* kProgramCaption = "Morvandell 1.62";
constexpr int kTimer2Ms = 1000;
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
  setWindowTitle(kProgramCaption);
  // A fixed-size window without a maximise button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setAcceptDrops(true);

  BuildLayout();
  createActions();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  move(Px(kWindowLeft), Px(kWindowTop));

  morvandell::Result<BlockFolder> folder = BlockFolder::Create();
  if (folder.ok()) {
    folder_.emplace(std::move(folder).value());
  } else {
    // Without a block folder the decoder cannot keep block bytes; say so once, at start.
    QTimer::singleShot(0, this, [this, message = folder.error().message] {
      ShowError("Block folder", QString::fromStdString(message));
    });
  }

  connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(VScroll1Value()); });
  connect(HScroll1, &QScrollBar::valueChanged, Sound_Image, &SoundImage::ScrollTo);
  connect(Sound_Image, &SoundImage::timeChanged, this,
          [this](const QString& time, const QString& timeM) {
            Time->setText(time);
            TimeM->setText(timeM);
          });
  connect(Sound_Image, &SoundImage::thresholdPicked, this, &FrmMain::SetVScroll1);
  connect(Sound_Image, &SoundImage::contextRequested, this,
          [this](int32_t, const QPoint& globalPos) {
            Mnu_AddS->setEnabled(store_.SelStart != 0);
            Timer2.stop();
            POPUP->exec(globalPos - QPoint(POPUP->sizeHint().width() / 2, 0));
            Timer2.start();
          });
  connect(ShowBlocksBar, &ShowBlocks::scrollRequested, HScroll1, &QScrollBar::setValue);
  connect(LevelPicture, &LevelPic::triggerLevelPicked, this, &FrmMain::TriggerLevelPicked);
  connect(LevelPicture, &LevelPic::ignoreLevelPicked, this, &FrmMain::POP3_Ignore);
  connect(AutoLevel, &QPushButton::clicked, this, &FrmMain::Auto_Click);
  connect(Frame1, &MethodPanel::methodClicked, this, &FrmMain::Methode);
  connect(ByteStart, &QComboBox::currentIndexChanged, this,
          [this](int index) { settings_.ByteStart = index < 0 ? 0 : index; });
  connect(ListView, &BlockListView::BlockActivated, this, &FrmMain::ScrollViewTo);
  connect(wait, &WaitPanel::lowered, this, &FrmMain::MeasurePendingThreshold);

  // Timer2 hides the tag preview once a tag is chosen; no tag can be chosen yet, so a tick
  // only stops it.
  Timer2.setInterval(kTimer2Ms);
  connect(&Timer2, &QTimer::timeout, &Timer2, &QTimer::stop);
  Timer2.start();

  Info->hide();
  ApplyStartState();
}

FrmMain::~FrmMain() = default;

bool FrmMain::IsBusy() const { return wait->IsUp(); }

int FrmMain::VScroll1Value() const { return -VScroll1->value(); }

void FrmMain::SetVScroll1(int value) { VScroll1->setValue(-value); }

void FrmMain::Refresh_Disp() { Sound_Image->Refresh_Disp(); }

void FrmMain::Methode(int32_t SetMethode) {
  if (morvandell::Methode(settings_, SetMethode)) Frame1->ShowChosen(SetMethode);
}

void FrmMain::Mnu_Quit_Click() {
  LetPendingEventsRun();
  close();
}

void FrmMain::closeEvent(QCloseEvent* event) {
  // Every way out removes the block files and their folder.
  folder_.reset();
  LetPendingEventsRun();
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
  QTimer::singleShot(0, this, [this, path] { LoadFile(path); });
}

}  // namespace morvandell
