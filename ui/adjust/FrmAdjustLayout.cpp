// The fixed layout of the adjust window: every control at its place, in twips at 15 per pixel.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include "editing/level_band.h"
#include "editing/scroll_position.h"
#include "ui/Controls.h"
#include "ui/Twips.h"
#include "ui/adjust/AdjustGraph.h"
#include "ui/adjust/FrmAdjust.h"

namespace morvandell {
namespace {

// Pixels by which the graph is moved inside its frame, matching the frame's line width so the
// graph sits just inside the sunken border.
constexpr int kGraphBorder = 2;  // the graph's sunken border, in pixels
// Starting values of the two band scroll bars, by index, within their 0 to kLevelScrollMax range.
constexpr int kBandScrollAtLoad[2] = {60, 128};
// Page step of the horizontal scroll bar: a click in its trough moves five steps, an arrow one.
constexpr int kScrollLargeChange = 5;
constexpr double kNarrowPointSize = 6.5;

const QColor kPanelGrey(192, 192, 192);
const QColor kHeadingBlue(192, 192, 255);

// A panel of the window: its buttons take its background colour too.
void PaintPanel(QWidget* panel, const QColor& back) {
  // Paint sets the panel itself; the Button role set next lets child buttons that inherit the
  // panel's palette draw their faces in the same colour.
  Paint(panel, back);
  QPalette colours = panel->palette();
  colours.setColor(QPalette::Button, back);
  panel->setPalette(colours);
}

}  // namespace

// At 15 twips per pixel, the frame at (30, 15) sized 6675 by 3105 twips covers 445 by 207 pixels.
void FrmAdjust::BuildGraphArea() {
  auto* frame = new QFrame(this);
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame->setLineWidth(kGraphBorder);
  frame->setGeometry(TwipRect(30, 15, 6675, 3105));
  // The graph is a child of the frame, so its position counts from the frame's corner, not the
  // window's.
  graph_ = new AdjustGraph(store_, frame);
  graph_->move(kGraphBorder, kGraphBorder);

  scrollBar_ = new QScrollBar(Qt::Horizontal, this);
  scrollBar_->setObjectName("HScroll1");
  scrollBar_->setGeometry(TwipRect(255, 3105, 6450, 315));
  scrollBar_->setRange(0, kScrollBarMaximum);
  scrollBar_->setSingleStep(1);
  scrollBar_->setPageStep(kScrollLargeChange);
  toStartButton_ = SmallButton(this, "Disp_Offset_img", QStyle::SP_MediaSeekBackward,
                               TwipRect(30, 3180, 225, 225));
  toEndButton_ =
      SmallButton(this, "Go2Ed", QStyle::SP_MediaSeekForward, TwipRect(6705, 3180, 225, 225));

  auto* bandPanel = new QWidget(this);
  bandPanel->setObjectName("Picture1");
  // The band panel starts at 6690 twips, one pixel left of the frame's right edge at 6705, and one
  // pixel above the window's top.
  bandPanel->setGeometry(TwipRect(6690, -15, 435, 3150));
  for (int index = 0; index < 2; ++index) {
    auto* bar = new QScrollBar(Qt::Vertical, bandPanel);
    // The names take an underscore where the design writes the index in brackets.
    bar->setObjectName(QString("SelScroll_%1").arg(index));
    bar->setRange(0, kLevelScrollMax);
    bar->setValue(kBandScrollAtLoad[index]);
    // Each bar is 180 twips (12 pixels) wide; the second starts at 210, so both fit in the panel's
    // 435 twips.
    bar->setGeometry(TwipRect(30 + 180 * index, 30, 180, 3090));
    bandBars_[index] = bar;
  }
}

void FrmAdjust::BuildEditButtons() {
  expandWavesButton_ =
      Button(this, "Command1", tr("Expand selected waves."), TwipRect(-15, 3480, 1935, 345));
  // Starts at 100, read with the "Per Cent." label beside it.
  coeffBox_ = TextBox(this, "COEFF_TXT", "100", TwipRect(15, 3870, 1065, 315));
  Label(this, "Per Cent.", TwipRect(1110, 3900, 900, 285))->setObjectName("Label1");
  expandZoneButton_ =
      Button(this, "Command4", tr("Expand selected zone."), TwipRect(2010, 3480, 1935, 345));
  muteZoneButton_ =
      Button(this, "Command5", tr("Mute selected Zone."), TwipRect(2010, 3855, 1935, 345));

  // A grey backing only; the time box below belongs to the window, and as a later sibling it is
  // stacked above this panel.
  auto* timePanel = new QWidget(this);
  timePanel->setGeometry(TwipRect(4035, 3480, 3075, 720));
  PaintPanel(timePanel, kPanelGrey);
  timeBox_ = TextBox(this, "Time_Adj", "000:0", TwipRect(6585, 3495, 495, 285));
  undoButton_ = Button(this, "Command2", tr("Undo"), TwipRect(7650, 3480, 825, 345));
  exitButton_ = Button(this, "Command3", tr("OK"), TwipRect(7380, 3855, 645, 345));
  exitButton_->setToolTip(tr("Keep the changes and close the window."));
  // Cancel has no design name, so it gets one of its own.
  cancelButton_ = Button(this, "adjustCancel", tr("Cancel"), TwipRect(8055, 3855, 645, 345));
  cancelButton_->setToolTip(tr("Put the recording back as it was when the window opened."));
}

void FrmAdjust::BuildBeepPanel() {
  auto* panel = new QWidget(this);
  // Every control below is placed in window twips; place subtracts this corner, so place(7170,
  // 405, ...) lands at (60, 375) within the panel.
  panel->setGeometry(TwipRect(7110, 30, 1755, 3435));
  PaintPanel(panel, kPanelGrey);
  QLabel* heading = Label(panel, tr("Beepers counter :"), TwipRect(0, 0, 1755, 285));
  heading->setObjectName("Label5");
  heading->setAlignment(Qt::AlignCenter);
  PaintPanel(heading, kHeadingBlue);

  // The panel's controls are placed in window twips, less the panel's own corner.
  const auto place = [](int left, int top, int width, int height) {
    return TwipRect(left - 7110, top - 30, width, height);
  };
  Label(panel, tr("BEEPS per '0' :"), place(7170, 405, 1170, 285));
  // The beep counts start at 4 per '0' and 9 per '1'.
  beepsZeroBox_ = TextBox(panel, "Beep_0", "4", place(8355, 405, 465, 285));
  Label(panel, tr("BEEPS per '1' :"), place(7170, 690, 1170, 285));
  beepsOneBox_ = TextBox(panel, "Beep_1", "9", place(8355, 690, 465, 285));
  QLabel* gapLabel = Label(panel, tr("Reset Valid time:"), place(7170, 1005, 1215, 285));
  QFont narrow = gapLabel->font();  // the caption is wider than the room left of its button
  narrow.setPointSizeF(kNarrowPointSize);
  gapLabel->setFont(narrow);
  // The gap button's caption shows the gap value, starting at GapMeasurement::kGapAtStart.
  gapButton_ = Button(panel, "Command6", QString::number(GapMeasurement::kGapAtStart),
                      place(8385, 1005, 465, 285));
  PaintPanel(gapButton_, Qt::white);
  gapButton_->setFlat(true);

  // The three check buttons, from the top: "Check All.", "Tag Errors.", "Check selected.".
  struct CheckButton {
    const char* caption;
    const char* label;
    int top;
  };
  // Marked for translation in the class's tr() context while kept as plain text; tr() translates
  // them when used. The array is not in top-to-bottom order: index 1 ("Check selected.", top 1950)
  // is the lowest and index 2 ("Tag Errors.", top 1620) the middle, so Command7_1 and Command7_2
  // follow the array.
  constexpr CheckButton kChecks[] = {{QT_TRANSLATE_NOOP("morvandell::FrmAdjust", "Check All."),
                                      QT_TRANSLATE_NOOP("morvandell::FrmAdjust", "ALL:"), 1290},
                                     {QT_TRANSLATE_NOOP("morvandell::FrmAdjust", "Check selected."),
                                      QT_TRANSLATE_NOOP("morvandell::FrmAdjust", "SEL:"), 1950},
                                     {QT_TRANSLATE_NOOP("morvandell::FrmAdjust", "Tag Errors."),
                                      QT_TRANSLATE_NOOP("morvandell::FrmAdjust", "ALL:"), 1620}};
  for (int index = 0; index < 3; ++index) {
    const CheckButton& check = kChecks[index];
    Label(panel, tr(check.label), place(7170, check.top, 345, 315));
    // Made with an empty name, then given its indexed name below.
    checkButtons_[index] = Button(panel, "", tr(check.caption), place(7515, check.top, 1320, 315));
    checkButtons_[index]->setObjectName(QString("Command7_%1").arg(index));
  }
}

}  // namespace morvandell
