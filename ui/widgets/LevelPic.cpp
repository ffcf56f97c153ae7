// The level chart widget: paints the rows computed by ComputeLevelChart, shows the marks picked
// with the mouse and a hover line that vanishes after Timer1.
#include "ui/widgets/LevelPic.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace morvandell {
namespace {

// Draws a fixed-size chart of pulse values and lets the mouse pick levels on it. Draw fills the
// off-screen picture_ from the rows of ComputeLevelChart, and paintEvent copies that picture
// before drawing the ignore mark, the trigger-level mark and the hover line with its value label
// over it. Mouse rows become pulse values through LevelValueAt and pulseMax_, and every mouse
// event is ignored while pulseMax_ is 0. A right press stores the row and value that the menu's
// "Set Ignore level." action later uses, and the timer hides the hover line.
constexpr int kHoverLabelRise = 7;  // the value label sits 112 twips above the pointer
const QRgb kBackground = qRgb(255, 255, 255);
const QRgb kSurfacesColour = qRgb(255, 0, 0);
const QRgb kRmsColour = qRgb(0, 0, 255);
const QRgb kScaleColour = qRgb(0, 255, 0);
const QColor kLevelColour(0, 0, 128);
const QColor kIgnoreColour(64, 64, 64);

// Rows outside the image are skipped. The line is written straight into the scan line, which works
// because the picture is 32-bit RGB, one QRgb per pixel.
void FillRow(QImage& image, int row, QRgb colour) {
  if (row < 0 || row >= image.height()) return;
  auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
  std::fill(line, line + image.width(), colour);
}

// The mark spans the whole width passed in, which is the widget's width.
void DrawMark(QPainter& painter, int row, const QColor& colour, Qt::PenStyle style, int width) {
  painter.setPen(QPen(colour, 1, style));
  painter.drawLine(0, row, width - 1, row);
}

}  // namespace

LevelPic::LevelPic(QWidget* parent)
    : QWidget(parent), picture_(kWidth, kHeight, QImage::Format_RGB32) {
  setFixedSize(kWidth, kHeight);
  // The widget is opaque because paintEvent covers every pixel with picture_. Mouse tracking makes
  // moves without a pressed button reach mouseMoveEvent, which shows the hover line.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setToolTip(tr("Select trigger level."));
  picture_.fill(kBackground);

  hoverTimer_.setObjectName(QStringLiteral("Timer1"));
  hoverTimer_.setInterval(kHoverMs);
  connect(&hoverTimer_, &QTimer::timeout, this, &LevelPic::HideHover);

  levelMenu_ = new QMenu(this);
  levelMenu_->setObjectName(QStringLiteral("POP3"));
  QAction* goTo = levelMenu_->addAction(tr("Go to this harmonic..."));
  goTo->setStatusTip(tr("Select the first pulse near the trigger level in the waveform."));
  goTo->setObjectName(QStringLiteral("POP3_GH"));
  connect(goTo, &QAction::triggered, this, &LevelPic::goToHarmonicRequested);
  QAction* ignore = levelMenu_->addAction(tr("Set Ignore level."));
  ignore->setStatusTip(tr("Pulses at or below this level are noise and give no bit."));
  ignore->setObjectName(QStringLiteral("POP3_Ignore"));
  // Uses the row and value stored by the right press that opened the menu, not the pointer's
  // position when the action is chosen.
  connect(ignore, &QAction::triggered, this, [this] {
    ignoreRow_ = pickedLevelY_;
    ignoreVisible_ = true;
    update();
    emit ignoreLevelPicked(pickedLevel_);
  });
}

// Rows with a nonzero PulseRows entry become full-width lines in the pen's colour. The marks are
// not part of picture_, so redrawing leaves them untouched.
void LevelPic::Draw(std::span<const int32_t> pulses, LevelChartPen pen) {
  const int h = picture_.height();
  const LevelChart chart = ComputeLevelChart(pulses, h, pen);
  picture_.fill(kBackground);
  const QRgb colour = pen == LevelChartPen::Surfaces ? kSurfacesColour : kRmsColour;
  for (int row = 0; row < h; ++row) {
    if (chart.PulseRows[static_cast<size_t>(row)] != 0) FillRow(picture_, row, colour);
  }
  // The bottom scale line (value 0) lies on the picture's lower edge; draw it on the last row.
  for (const int row : chart.ScaleRows) FillRow(picture_, std::min(row, h - 1), kScaleColour);
  update();
}

// Nothing is repainted; only later mouse conversions and the Show*AtValue calls use the new value.
void LevelPic::SetPulseMax(int32_t pulseMax) { pulseMax_ = pulseMax; }

void LevelPic::SetLevelLineVisible(bool visible) {
  levelVisible_ = visible;
  update();
}

void LevelPic::ShowLevelLineAtValue(int32_t value) {
  // With no positive maximum there is no scale to map the value onto, so the call changes nothing.
  if (pulseMax_ <= 0) return;
  levelRow_ = static_cast<int>(LevelRowOf(value, pulseMax_, height()));
  SetLevelLineVisible(true);
}

void LevelPic::ShowIgnoreLineAtValue(int32_t value) {
  if (pulseMax_ <= 0) return;
  ignoreRow_ = static_cast<int>(LevelRowOf(value, pulseMax_, height()));
  ignoreVisible_ = true;
  update();
}

void LevelPic::HideIgnoreLine() {
  ignoreVisible_ = false;
  update();
}

void LevelPic::ShowHover(int y) {
  hoverRow_ = y;
  hoverValue_ = LevelValueAt(y, height(), pulseMax_);
  hoverShown_ = true;
  // Like a timer being enabled: one that already runs keeps its countdown.
  if (!hoverTimer_.isActive()) hoverTimer_.start();
  update();
}

void LevelPic::HideHover() {
  hoverShown_ = false;
  hoverTimer_.stop();
  update();
}

void LevelPic::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
  // Drawn in this order so the hover line lies over the level mark, and the level mark over the
  // ignore mark.
  if (ignoreVisible_) DrawMark(painter, ignoreRow_, kIgnoreColour, Qt::DashDotLine, width());
  if (levelVisible_) DrawMark(painter, levelRow_, kLevelColour, Qt::DotLine, width());
  if (hoverShown_) {
    DrawMark(painter, hoverRow_, kLevelColour, Qt::SolidLine, width());
    const QString text = QString::number(hoverValue_);
    // The label box starts 7 pixels above the hover row, and its width is the text's advance plus
    // 4.
    const QRect box(0, hoverRow_ - kHoverLabelRise,
                    painter.fontMetrics().horizontalAdvance(text) + 4,
                    painter.fontMetrics().height());
    painter.fillRect(box, QColor(255, 255, 225));
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, text);
  }
}

void LevelPic::mousePressEvent(QMouseEvent* event) {
  if (pulseMax_ == 0) return;
  const QPoint pos = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    // The line goes to the exact pixel row clicked, while the signal carries that row's value.
    levelRow_ = pos.y();
    SetLevelLineVisible(true);
    emit triggerLevelPicked(LevelValueAt(pos.y(), height(), pulseMax_));
  } else if (event->button() == Qt::RightButton) {
    pickedLevelY_ = pos.y();
    pickedLevel_ = LevelValueAt(pos.y(), height(), pulseMax_);
    const QPoint global = event->globalPosition().toPoint();
    // The menu is shifted left by half its width, so it opens centred on the pointer.
    levelMenu_->popup(global - QPoint(levelMenu_->sizeHint().width() / 2, 0));
  }
}

void LevelPic::mouseMoveEvent(QMouseEvent* event) {
  if (pulseMax_ == 0) return;
  ShowHover(event->position().toPoint().y());
}

}  // namespace morvandell
