// The fixed layout of the main window: every control at its place, in twips at 15 per pixel.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

#include "blocks/BlockListView.h"
#include "blocks/ShowBlocks.h"
#include "decoder/LevelPic.h"
#include "ui/FrmMain.h"
#include "ui/MethodPanel.h"
#include "ui/SoundImage.h"
#include "ui/Twips.h"
#include "ui/WaitPanel.h"

namespace morvandell {

namespace {

// The client area (menu bar excluded) and the status bar along its bottom.
constexpr int kClientWidth = 13680;
constexpr int kStatusTop = 5895;
constexpr int kStatusHeight = 285;

constexpr double kControlPointSize = 7.5;
constexpr double kHintPointSize = 6.5;  // the two hint lines fill their frame's width

const QColor kWindowBack(224, 224, 224);
const QColor kFrameBack(64, 64, 64);
const QColor kFrameText(224, 224, 224);
const QColor kDecorGrey(160, 160, 160);

void Paint(QWidget* widget, const QColor& back, const QColor& text = Qt::black) {
  widget->setAutoFillBackground(true);
  QPalette colours = widget->palette();
  colours.setColor(QPalette::Window, back);
  colours.setColor(QPalette::WindowText, text);
  widget->setPalette(colours);
}

QLabel* Label(QWidget* parent, const QString& text, QRect place) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(place);
  return label;
}

// A label that ends where the box it names begins.
QLabel* RightLabel(QWidget* parent, const QString& text, QRect place) {
  QLabel* label = Label(parent, text, place);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

QLineEdit* TextBox(QWidget* parent, const char* name, const QString& text, QRect place) {
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(name);
  box->setAlignment(Qt::AlignCenter);
  box->setGeometry(place);
  return box;
}

// Shrinks the box's font until `widest` fits inside it, so no time is cut at its left.
void FitFont(QLineEdit* box, const QString& widest) {
  box->setStyleSheet("padding: 0px;");
  constexpr int kLineEditMargin = 2;  // QLineEdit keeps this many pixels clear on each side
  constexpr double kSmallestPointSize = 5.0;
  constexpr double kPointStep = 0.25;
  const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
  const int room = box->width() - 2 * (frame + kLineEditMargin);
  QFont font = box->font();
  while (QFontMetrics(font).horizontalAdvance(widest) > room &&
         font.pointSizeF() > kSmallestPointSize) {
    font.setPointSizeF(font.pointSizeF() - kPointStep);
  }
  box->setFont(font);
}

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
  auto* client = new QWidget(this);
  client->setFixedSize(Px(kClientWidth), Px(kStatusTop));
  Paint(client, kWindowBack);
  // The layout was drawn for a small 8-point face; a slightly smaller point size keeps the
  // labels of today's wider default faces inside their places.
  QFont small = client->font();
  small.setPointSizeF(kControlPointSize);
  client->setFont(small);
  setCentralWidget(client);

  BuildWaveArea(client);
  BuildSettingsFrame(client);
  BuildTagControls(client);

  wait = new WaitPanel(client);
  wait->setGeometry(TwipRect(4860, 90, 2805, 795));

  StatusPanel = new QLabel(this);
  StatusPanel->setObjectName("StatusBar1");
  statusBar()->setSizeGripEnabled(false);
  statusBar()->setFixedHeight(Px(kStatusHeight));
  statusBar()->addWidget(StatusPanel, 1);  // the single panel is as wide as the bar
}

void FrmMain::BuildWaveArea(QWidget* client) {
  VScroll1 = new QScrollBar(Qt::Vertical, client);
  VScroll1->setObjectName("VScroll1");
  VScroll1->setGeometry(TwipRect(45, 30, 240, 960));
  // The bar's logical value runs from 0 at the top to -255 at the bottom; Qt's scroll bar
  // holds its negation (0..255, minimum at the top).
  VScroll1->setRange(0, 255);
  VScroll1->setSingleStep(1);
  VScroll1->setPageStep(5);

  Sound_Image = new SoundImage(store_, view_, client);
  Sound_Image->setObjectName("Sound_Image");
  Sound_Image->setGeometry(TwipRect(315, 15, 12285, 975));

  HScroll1 = new QScrollBar(Qt::Horizontal, client);
  HScroll1->setObjectName("HScroll1");
  HScroll1->setGeometry(TwipRect(315, 1020, 12285, 225));
  HScroll1->setRange(0, 32767);

  Go2St = new QToolButton(client);
  Go2St->setObjectName("Go2St");
  Go2St->setArrowType(Qt::LeftArrow);
  Go2St->setGeometry(TwipRect(60, 1020, 225, 225));
  Go2Ed = new QToolButton(client);
  Go2Ed->setObjectName("Go2Ed");
  Go2Ed->setArrowType(Qt::RightArrow);
  Go2Ed->setGeometry(TwipRect(12630, 1020, 225, 225));

  Time = TextBox(client, "Time", "000:0", TwipRect(15, 1305, 495, 285));
  TimeM = TextBox(client, "TimeM", "000:0", TwipRect(12360, 1305, 495, 285));
  // The longest recording shows four digits of seconds (kMaxStoreSamples is about 4535 s).
  FitFont(Time, "0000:0");
  FitFont(TimeM, "00:00");

  ShowBlocksBar = new ShowBlocks(store_, client);
  ShowBlocksBar->setObjectName("ShowBlocks");
  ShowBlocksBar->setGeometry(TwipRect(540, 1305, 11805, 285));

  // Decorative grey rectangles right of the view and under the tags.
  auto* decor = new QFrame(client);
  decor->setGeometry(TwipRect(12870, 1590, 810, 4305));
  decor->setFrameShape(QFrame::Panel);
  decor->setFrameShadow(QFrame::Sunken);
  Paint(decor, kDecorGrey);
}

void FrmMain::BuildSettingsFrame(QWidget* client) {
  SetFrame = new QFrame(client);
  SetFrame->setObjectName("SetFrame");
  SetFrame->setGeometry(TwipRect(15, 1590, 12855, 4350));
  Paint(SetFrame, kFrameBack, kFrameText);

  Image1 = new QLabel(SetFrame);
  Image1->setObjectName("Image1");
  Image1->setGeometry(TwipRect(60, 120, 12720, 4185));
  Image1->setScaledContents(true);
  Image1->setPixmap(BackgroundPicture(Image1->size()));

  RightLabel(SetFrame, "Azimuth :", TwipRect(30, 300, 1065, 255));
  Azimut = TextBox(SetFrame, "Azimut", "130", TwipRect(1110, 285, 735, 285));
  RightLabel(SetFrame, "Trigger level :", TwipRect(30, 645, 1065, 255));
  Setlevel = TextBox(SetFrame, "Setlevel", "-?-", TwipRect(1110, 630, 735, 285));
  AutoLevel = new QPushButton("Auto", SetFrame);
  AutoLevel->setObjectName("AutoLevel");
  AutoLevel->setToolTip("Pick the trigger level from the pulses measured.");
  AutoLevel->setGeometry(TwipRect(1875, 615, 510, 315));
  RightLabel(SetFrame, "Byte decoding start at :", TwipRect(1860, 300, 1830, 255));
  ByteStart = new QComboBox(SetFrame);
  ByteStart->setObjectName("ByteStart");
  QFont bold("MS Sans Serif");
  bold.setPointSizeF(8.25);
  bold.setBold(true);
  ByteStart->setFont(bold);
  ByteStart->setGeometry(TwipRect(3705, 255, 795, 315));
  RightLabel(SetFrame, "Ignored level :", TwipRect(2370, 675, 1155, 255));
  I_Level = TextBox(SetFrame, "I_Level", "0", TwipRect(3540, 660, 735, 285));

  Info = new QFrame(SetFrame);
  Info->setObjectName("Info");
  Info->setGeometry(TwipRect(4695, 180, 5265, 735));
  QFont hintFont = Info->font();
  hintFont.setPointSizeF(kHintPointSize);
  Info->setFont(hintFont);
  Label(Info, "- Select the silence level (Aziumt) using left click on the sound picture.",
        QRect(4, 6, Info->width() - 8, 17));
  Label(Info, "- Set the trigger level on the left board and click 'Convert blocs'.",
        QRect(4, 26, Info->width() - 8, 17));

  ResultFrame = new QGroupBox("Result :", SetFrame);
  ResultFrame->setObjectName("Result");
  ResultFrame->setGeometry(TwipRect(105, 960, 8805, 2595));
  ListView = new BlockListView(ResultFrame);
  ListView->setGeometry(QRect(6, 18, ResultFrame->width() - 12, ResultFrame->height() - 24));

  Frame1 = new MethodPanel(SetFrame);
  Frame1->setGeometry(TwipRect(105, 3555, 5265, 735));

  LevelPicture = new LevelPic(SetFrame);
  LevelPicture->setObjectName("LevelPic");
  LevelPicture->setToolTip("Select trigger level.");
  LevelPicture->setGeometry(TwipRect(10095, 150, 2625, 4155));
  auto* arrow = Label(SetFrame, QString::fromUtf8("\u25B2"), TwipRect(9405, 1050, 300, 300));
  arrow->setStyleSheet("color: rgb(255, 0, 0);");
  Label(SetFrame, "Largerst waves", TwipRect(8925, 1350, 1155, 255));
  Label(SetFrame, "Little waves _", TwipRect(8925, 3975, 1155, 255));
}

void FrmMain::BuildTagControls(QWidget* client) {
  const auto picture = [client](const char* name, QRect place, const QColor& colour) {
    auto* box = new QLabel(client);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFrameShape(QFrame::Box);
    Paint(box, colour);
    return box;
  };
  QLabel* tag1 = picture("Tag1", TwipRect(12660, 45, 420, 420), kDecorGrey);
  QLabel* tag2 = picture("Tag2", TwipRect(12675, 510, 420, 420), kDecorGrey);
  for (QLabel* tag : {tag1, tag2}) {
    auto* square = new QLabel(tag);  // the green square shown while the tag is chosen
    square->setObjectName(tag == tag1 ? "cTag1" : "cTag2");
    square->setGeometry(8, 8, 12, 12);
    Paint(square, QColor(0, 192, 0));
    square->hide();
  }
  picture("bTag1", TwipRect(13110, 75, 495, 285), kWindowBack)->setText("X");
  picture("pTview", TwipRect(13110, 360, 495, 285), kWindowBack)->setText("o");
  picture("bTag2", TwipRect(13110, 645, 495, 285), kWindowBack)->setText("X");
}

}  // namespace morvandell
