// The main window's layout: every control at its starting place, in twips at 15 per pixel. The
// window starts at that size; as it grows, the waveform view, the block bar and the block list
// grow with it and the controls right of or below them move along. Most of the extra height
// goes to the waveform, the rest to the list, as the split between them says. A window smaller
// than the starting layout scrolls it.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

#include "editing/scroll_position.h"
#include "ui/Controls.h"
#include "ui/FrmMain.h"
#include "ui/GrowingLayout.h"
#include "ui/MethodPanel.h"
#include "ui/SoundImage.h"
#include "ui/Twips.h"
#include "ui/WaitPanel.h"
#include "ui/widgets/BlockListView.h"
#include "ui/widgets/LevelPic.h"
#include "ui/widgets/ShowBlocks.h"

namespace morvandell {

namespace {

// The client area (menu bar excluded) and the status bar along its bottom.
constexpr int kClientWidth = 13680;
constexpr int kStatusTop = 5895;
constexpr int kStatusHeight = 285;

constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 360;

constexpr double kControlPointSize = 7.5;
constexpr double kHintPointSize = 6.5;  // the two hint lines fill their frame's width

const QColor kWindowBack(224, 224, 224);
const QColor kFrameBack(64, 64, 64);
const QColor kFrameText(224, 224, 224);
const QColor kDecorGrey(160, 160, 160);

// The picture behind the settings: a dark vertical gradient.
QPixmap BackgroundPicture(QSize size) {
  QPixmap picture(size);
  QPainter painter(&picture);
  QLinearGradient gradient(0, 0, 0, size.height());
  gradient.setColorAt(0, QColor(88, 88, 96));
  gradient.setColorAt(1, QColor(40, 40, 48));
  painter.fillRect(picture.rect(), gradient);
  return picture;
}

}  // namespace

void FrmMain::BuildLayout() {
  auto* client = new QWidget;
  client->setObjectName("client");
  client->resize(Px(kClientWidth), Px(kStatusTop));
  growingLayout_ = new GrowingLayout(client);
  Paint(client, kWindowBack);
  // The layout was drawn for a small 8-point face; a slightly smaller point size keeps the
  // labels of today's wider default faces inside their places.
  QFont small = client->font();
  small.setPointSizeF(kControlPointSize);
  client->setFont(small);
  auto* scroller = new QScrollArea(this);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setWidget(client);
  setCentralWidget(scroller);

  BuildWaveArea(client);
  BuildSettingsFrame(client);
  BuildTagControls(client);
  BuildWaveStrips(client);

  waitPanel_ = new WaitPanel(client);
  waitPanel_->setGeometry(TwipRect(4860, 90, 2805, 795));

  statusPanel_ = new QLabel(this);
  statusPanel_->setObjectName("StatusBar1");
  // A long text is cut rather than keeping the window wide.
  statusPanel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  statusBar()->setFixedHeight(Px(kStatusHeight));
  statusBar()->addWidget(statusPanel_, 1);  // the single panel is as wide as the bar
}

void FrmMain::ResizeToStartingLayout() {
  resize(Px(kClientWidth), menuBar()->sizeHint().height() + Px(kStatusTop) + Px(kStatusHeight));
  // Smaller than this, too little of the waveform and the list shows for work; the layout
  // scrolls below its starting size.
  setMinimumSize(kMinimumWidth, kMinimumHeight);
}

void FrmMain::BuildWaveArea(QWidget* client) {
  thresholdBar_ = new QScrollBar(Qt::Vertical, client);
  thresholdBar_->setObjectName("VScroll1");
  thresholdBar_->setGeometry(TwipRect(45, 30, 240, 960));
  // The bar's logical value runs from 0 at the top to -255 at the bottom; Qt's scroll bar
  // holds its negation (0..255, minimum at the top).
  thresholdBar_->setRange(0, 255);
  thresholdBar_->setSingleStep(1);
  thresholdBar_->setPageStep(5);

  waveView_ = new SoundImage(store_, view_, client);
  waveView_->setObjectName("Sound_Image");
  waveView_->setGeometry(TwipRect(315, 15, 12285, 975));

  viewScrollBar_ = new QScrollBar(Qt::Horizontal, client);
  viewScrollBar_->setObjectName("HScroll1");
  viewScrollBar_->setGeometry(TwipRect(315, 1020, 12285, 225));
  viewScrollBar_->setRange(0, kScrollBarMaximum);

  goToStartButton_ = new QToolButton(client);
  goToStartButton_->setObjectName("Go2St");
  goToStartButton_->setArrowType(Qt::LeftArrow);
  goToStartButton_->setGeometry(TwipRect(60, 1020, 225, 225));
  goToEndButton_ = new QToolButton(client);
  goToEndButton_->setObjectName("Go2Ed");
  goToEndButton_->setArrowType(Qt::RightArrow);
  goToEndButton_->setGeometry(TwipRect(12630, 1020, 225, 225));
  for (QToolButton* jump : {goToStartButton_, goToEndButton_}) {
    const bool start = jump == goToStartButton_;
    jump->setToolTip(start ? tr("Show the selection's start.") : tr("Show the selection's end."));
    jump->setAccessibleName(start ? tr("Selection start") : tr("Selection end"));
  }

  startTimeBox_ = TextBox(client, "Time", "000:0", TwipRect(15, 1305, 495, 285));
  startMinutesBox_ = TextBox(client, "TimeM", "000:0", TwipRect(12360, 1305, 495, 285));
  // The longest recording shows four digits of seconds (kMaxStoreSamples is about 4535 s).
  startTimeBox_->setToolTip(tr("Time of the first sample shown: seconds and tenths."));
  startMinutesBox_->setToolTip(tr("Time of the first sample shown: minutes and seconds."));
  FitFont(startTimeBox_, "0000:0");
  FitFont(startMinutesBox_, "00:00");

  blockBar_ = new ShowBlocks(store_, view_, client);
  blockBar_->setObjectName("ShowBlocks");
  blockBar_->setGeometry(TwipRect(540, 1305, 11805, 285));
  growingLayout_->Follow(thresholdBar_, GrowingLayout::kUpperTaller);
  growingLayout_->Follow(waveView_, GrowingLayout::kWider | GrowingLayout::kUpperTaller);
  for (QWidget* wider : {static_cast<QWidget*>(viewScrollBar_), static_cast<QWidget*>(blockBar_)})
    growingLayout_->Follow(wider, GrowingLayout::kWider | GrowingLayout::kUpperDown);
  for (QWidget* below :
       {static_cast<QWidget*>(goToStartButton_), static_cast<QWidget*>(startTimeBox_)})
    growingLayout_->Follow(below, GrowingLayout::kUpperDown);
  for (QWidget* right :
       {static_cast<QWidget*>(goToEndButton_), static_cast<QWidget*>(startMinutesBox_)})
    growingLayout_->Follow(right, GrowingLayout::kMoveRight | GrowingLayout::kUpperDown);

  // Decorative grey rectangles right of the view and under the tags.
  auto* decor = new QFrame(client);
  decor->setGeometry(TwipRect(12870, 1590, 810, 4305));
  decor->setFrameShape(QFrame::Panel);
  decor->setFrameShadow(QFrame::Sunken);
  Paint(decor, kDecorGrey);
  growingLayout_->Follow(
      decor, GrowingLayout::kMoveRight | GrowingLayout::kUpperDown | GrowingLayout::kTaller);
}

void FrmMain::BuildSettingsFrame(QWidget* client) {
  settingsFrame_ = new QFrame(client);
  settingsFrame_->setObjectName("SetFrame");
  settingsFrame_->setGeometry(TwipRect(15, 1590, 12855, 4350));
  Paint(settingsFrame_, kFrameBack, kFrameText);
  growingLayout_->Follow(
      settingsFrame_, GrowingLayout::kWider | GrowingLayout::kUpperDown | GrowingLayout::kTaller);

  backgroundPicture_ = new QLabel(settingsFrame_);
  backgroundPicture_->setObjectName("Image1");
  backgroundPicture_->setGeometry(TwipRect(60, 120, 12720, 4185));
  backgroundPicture_->setScaledContents(true);
  backgroundPicture_->setPixmap(BackgroundPicture(backgroundPicture_->size()));

  RightLabel(settingsFrame_, tr("Azimuth :"), TwipRect(30, 300, 1065, 255));
  thresholdBox_ = TextBox(settingsFrame_, "Azimut", "130", TwipRect(1110, 285, 735, 285));
  RightLabel(settingsFrame_, tr("Trigger level :"), TwipRect(30, 645, 1065, 255));
  triggerLevelBox_ = TextBox(settingsFrame_, "Setlevel", "-?-", TwipRect(1110, 630, 735, 285));
  autoLevelButton_ = new QPushButton(tr("Auto"), settingsFrame_);
  autoLevelButton_->setObjectName("AutoLevel");
  autoLevelButton_->setToolTip(tr("Pick the trigger level from the pulses measured."));
  autoLevelButton_->setGeometry(TwipRect(1875, 615, 510, 315));
  RightLabel(settingsFrame_, tr("Byte decoding start at :"), TwipRect(1860, 300, 1830, 255));
  byteStartBox_ = new QComboBox(settingsFrame_);
  byteStartBox_->setObjectName("ByteStart");
  QFont bold("MS Sans Serif");
  bold.setPointSizeF(8.25);
  bold.setBold(true);
  byteStartBox_->setFont(bold);
  byteStartBox_->setGeometry(TwipRect(3705, 255, 795, 315));
  RightLabel(settingsFrame_, tr("Ignored level :"), TwipRect(2370, 675, 1155, 255));
  ignoreLevelBox_ = TextBox(settingsFrame_, "I_Level", "0", TwipRect(3540, 660, 735, 285));

  hintFrame_ = new QFrame(settingsFrame_);
  hintFrame_->setObjectName("Info");
  hintFrame_->setGeometry(TwipRect(4695, 180, 5265, 735));
  QFont hintFont = hintFrame_->font();
  hintFont.setPointSizeF(kHintPointSize);
  hintFrame_->setFont(hintFont);
  Label(hintFrame_, tr("- Silence level (Azimuth): Ctrl+click the waveform, or use the bar left."),
        QRect(4, 6, hintFrame_->width() - 8, 17));
  Label(hintFrame_, tr("- Trigger level: click the chart at the right, then \"Convert Spectrum.\""),
        QRect(4, 26, hintFrame_->width() - 8, 17));

  resultFrame_ = new QGroupBox(tr("Result :"), settingsFrame_);
  resultFrame_->setObjectName("Result");
  resultFrame_->setGeometry(TwipRect(105, 960, 8805, 2595));
  blockListView_ = new BlockListView(resultFrame_);
  blockListView_->setGeometry(
      QRect(6, 18, resultFrame_->width() - 12, resultFrame_->height() - 24));
  for (QWidget* list :
       {static_cast<QWidget*>(resultFrame_), static_cast<QWidget*>(blockListView_)}) {
    growingLayout_->Follow(list, GrowingLayout::kWider | GrowingLayout::kTaller);
  }

  methodPanel_ = new MethodPanel(settingsFrame_);
  methodPanel_->setGeometry(TwipRect(105, 3555, 5265, 735));
  growingLayout_->Follow(methodPanel_, GrowingLayout::kMoveDown);

  levelChart_ = new LevelPic(settingsFrame_);
  levelChart_->setObjectName("LevelPic");
  levelChart_->setToolTip(tr("Select trigger level."));
  levelChart_->setGeometry(TwipRect(10095, 150, 2625, 4155));
  auto* arrow = Label(settingsFrame_, QString::fromUtf8("\u25B2"), TwipRect(9405, 1050, 300, 300));
  arrow->setStyleSheet("color: rgb(255, 0, 0);");
  QLabel* largest = Label(settingsFrame_, tr("Largest waves"), TwipRect(8925, 1350, 1155, 255));
  QLabel* little = Label(settingsFrame_, tr("Little waves _"), TwipRect(8925, 3975, 1155, 255));
  for (QWidget* chartPart : {static_cast<QWidget*>(levelChart_), static_cast<QWidget*>(arrow),
                             static_cast<QWidget*>(largest), static_cast<QWidget*>(little)}) {
    growingLayout_->Follow(chartPart, GrowingLayout::kMoveRight);
  }
}

void FrmMain::BuildTagControls(QWidget* client) {
  const auto picture = [this, client](const char* name, QRect place, const QColor& colour) {
    auto* box = new QLabel(client);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFrameShape(QFrame::Box);
    Paint(box, colour);
    growingLayout_->Follow(box, GrowingLayout::kMoveRight);
    return box;
  };
  QLabel* tag1 = picture("Tag1", TwipRect(12660, 45, 420, 420), kDecorGrey);
  QLabel* tag2 = picture("Tag2", TwipRect(12675, 510, 420, 420), kDecorGrey);
  for (QLabel* tag : {tag1, tag2}) {
    tag->setToolTip(tr("Tag %1: choose it; an empty tag stores the selection (up to 501 "
                       "samples) for \"Paste tag.\".")
                        .arg(tag == tag1 ? 1 : 2));
  }
  for (QLabel* tag : {tag1, tag2}) {
    auto* square = new QLabel(tag);  // the green square shown while the tag is chosen
    square->setObjectName(tag == tag1 ? "cTag1" : "cTag2");
    square->setGeometry(8, 8, 12, 12);
    Paint(square, QColor(0, 192, 0));
    square->hide();
  }
  QLabel* clear1 = picture("bTag1", TwipRect(13110, 75, 495, 285), kWindowBack);
  clear1->setText("X");
  clear1->setToolTip(tr("Clear tag 1."));
  QLabel* preview = picture("pTview", TwipRect(13110, 360, 495, 285), kWindowBack);
  preview->setText("o");
  preview->setToolTip(tr("Show or hide the stored tag under the pointer and \"Paste tag.\"."));
  QLabel* clear2 = picture("bTag2", TwipRect(13110, 645, 495, 285), kWindowBack);
  clear2->setText("X");
  clear2->setToolTip(tr("Clear tag 2."));
}

}  // namespace morvandell
