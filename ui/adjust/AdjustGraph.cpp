// The adjust window's graph: the samples are drawn into a picture that the widget repaints
// from; the band, the marker lines and the gap cursor are laid over it at each paint.
#include "ui/adjust/AdjustGraph.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace morvandell {
namespace {

// Each sample advances two columns, so the 441-column picture spans about 220 samples.
constexpr int kPixelsPerSample = 2;
constexpr int kHighestLevel = 255;
constexpr int kLabelAbove = 6;  // a marker's label sits this many rows above its line
constexpr int kLabelHeight = 13;

const QColor kBackColour(236, 236, 236);
const QColor kSampleColour(0, 0, 0);
const QColor kMarkedColour(255, 0, 0);
const QColor kCentreUnderColour(255, 0, 0);
const QColor kCentreColour(0, 0, 192);
const QColor kBandFillColour(128, 255, 128);
const QColor kBandBorderColour(0, 128, 0);
const QColor kStartColour(128, 128, 255);
const QColor kEndLineColour(255, 128, 128);
const QColor kEndLabelColour(255, 0, 0);

// The band is drawn with a "not xor" pen: each pixel becomes NOT(pen XOR pixel), so the band
// shows in its own colour on the light background and the samples show through it.
void NotXorRow(QImage& image, int row, QRgb pen) {
  // Rows outside the picture are skipped; the NOT also clears the alpha byte, so it is set back.
  // With the fill pen (128,255,128) the background (236,236,236) becomes (147,236,147) and a black
  // sample pixel (127,0,127).
  if (row < 0 || row >= image.height()) return;
  auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
  for (int x = 0; x < image.width(); ++x) line[x] = ~(pen ^ line[x]) | 0xff000000;
}

void InvertColumn(QImage& image, int column) {
  if (column < 0 || column >= image.width()) return;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    line[column] ^= 0x00ffffff;
  }
}

QLabel* MarkerLabel(QWidget* parent, const char* name, const QString& text, const QColor& back) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAutoFillBackground(true);
  QPalette colours = label->palette();
  colours.setColor(QPalette::Window, back);
  colours.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(colours);
  label->setContentsMargins(2, 0, 2, 0);
  // Labels let mouse events through, so a drag begun over a label still reaches the graph and
  // moves the markers.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->adjustSize();
  label->resize(label->width(), kLabelHeight);
  return label;
}

}  // namespace

AdjustGraph::AdjustGraph(const SampleStore& store, QWidget* parent)
    : QWidget(parent), store_(store), picture_(kWidth, kHeight, QImage::Format_RGB32) {
  setObjectName("harmo");
  setFixedSize(kWidth, kHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);  // the gap cursor follows the pointer without a button held
  picture_.fill(kBackColour);

  startLabel_ = MarkerLabel(this, "StartLab", tr("Start [R]"), kStartColour);
  endLabel_ = MarkerLabel(this, "EndLab", tr("End [L]"), kEndLabelColour);
  auto* trigger = new QLabel(tr("Trigger"), this);
  trigger->setObjectName("Upper");
  QPalette colours = trigger->palette();
  colours.setColor(QPalette::WindowText, Qt::white);
  trigger->setPalette(colours);
  trigger->setAttribute(Qt::WA_TransparentForMouseEvents);
  trigger->adjustSize();
  trigger->move(kWidth - trigger->width() - 4, 2);
}

// Integer arithmetic, truncating: level 128 gives 127 * 203 / 255 = 101, and level 255 gives row
// 0.
int AdjustGraph::RowOfLevel(int level) { return (kHighestLevel - level) * kHeight / kHighestLevel; }

void AdjustGraph::Refresh_Disp_ADJ(int64_t start) {
  const std::vector<uint8_t>& wave = store_.WaveData;
  const std::vector<int16_t>& marks = store_.ErrorMarks;
  // With no samples last is -1, so any start from 0 on returns before drawing.
  const int64_t last = static_cast<int64_t>(wave.size()) - 1;
  if (start > last) return;

  picture_.fill(kBackColour);
  QPainter painter(&picture_);
  // The centre row lies kSilenceLevel * kHeight / 255 rows from the top; the two-pixel red line
  // drawn under the one-pixel blue one leaves red showing beside it.
  const int centre = kSilenceLevel * kHeight / kHighestLevel;
  painter.setPen(QPen(kCentreUnderColour, 2));
  painter.drawLine(0, centre, kWidth, centre);
  painter.setPen(QPen(kCentreColour, 1));
  painter.drawLine(0, centre, kWidth, centre);

  const QPen black(kSampleColour, 1);
  const QPen red(kMarkedColour, 1);
  int x = 0;
  // Each step draws the segment from sample k to k + 1, so the loop stops one before the last
  // sample; x moves first, so the first segment spans columns 2 to 4.
  for (int64_t k = std::max<int64_t>(start, 0); k + 1 <= last && x < kWidth; ++k) {
    x += kPixelsPerSample;
    const auto index = static_cast<size_t>(k);
    // A segment takes its left sample's colour; samples beyond the end of the marks are drawn
    // black.
    const bool marked = index < marks.size() && marks[index] != 0;
    painter.setPen(marked ? red : black);
    painter.drawLine(x, RowOfLevel(wave[index]), x + kPixelsPerSample, RowOfLevel(wave[index + 1]));
  }
  painter.end();
  update();
}

void AdjustGraph::SetBand(int top, int bottom) {
  bandTop_ = top;
  bandBottom_ = bottom;
  update();
}

void AdjustGraph::MoveStartMarker(int row) {
  startRow_ = row;
  startLabel_->move(0, row - kLabelAbove);
  update();
}

void AdjustGraph::MoveEndMarker(int row) {
  endRow_ = row;
  endLabel_->move(0, row - kLabelAbove);
  update();
}

void AdjustGraph::SetMeasuring(bool measuring) {
  measuring_ = measuring;
  update();
}

void AdjustGraph::paintEvent(QPaintEvent*) {
  // The overlays go on a copy, so picture_ stays as drawn and moving the band or markers needs no
  // redraw of the samples.
  QImage frame = picture_;
  // The band's first and last rows get the border colour and the rows between the fill: top 10,
  // bottom 14 gives borders on 10 and 13 and fill on 11 and 12; a one-row band is just its top
  // border.
  if (bandBottom_ > bandTop_) {
    NotXorRow(frame, bandTop_, kBandBorderColour.rgb());
    for (int row = bandTop_ + 1; row < bandBottom_ - 1; ++row)
      NotXorRow(frame, row, kBandFillColour.rgb());
    if (bandBottom_ - 1 > bandTop_) NotXorRow(frame, bandBottom_ - 1, kBandBorderColour.rgb());
  }
  {
    QPainter painter(&frame);
    painter.setPen(QPen(kStartColour, 1));
    painter.drawLine(0, startRow_, kWidth, startRow_);
    painter.setPen(QPen(kEndLineColour, 1));
    painter.drawLine(0, endRow_, kWidth, endRow_);
  }
  if (measuring_) InvertColumn(frame, cursorX_);
  QPainter(this).drawImage(0, 0, frame);
}

void AdjustGraph::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) leftPressed_ = true;
}

void AdjustGraph::mouseMoveEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  if (measuring_) {
    cursorX_ = static_cast<int>(pos.x());
    update();
    emit cursorMoved(pos.x());
    return;
  }
  const int row = static_cast<int>(pos.y());
  // buttons() must equal one button exactly, so with both held neither marker moves; right drags
  // Start, left drags End.
  if (event->buttons() == Qt::RightButton) MoveStartMarker(row);
  if (event->buttons() == Qt::LeftButton) MoveEndMarker(row);
}

void AdjustGraph::mouseReleaseEvent(QMouseEvent* event) {
  // released goes out on every release, before the click test, so markers moved by any drag are
  // read back.
  emit released();
  // A click is a left release that follows a left press on the graph and lands inside it; letting
  // go outside the graph drops it.
  const bool click =
      event->button() == Qt::LeftButton && leftPressed_ && rect().contains(event->pos());
  if (event->button() == Qt::LeftButton) leftPressed_ = false;
  if (!click) return;
  if (measuring_) {
    cursorX_ = static_cast<int>(event->position().x());
    update();
  }
  emit clicked(event->position().x());
}

}  // namespace morvandell
