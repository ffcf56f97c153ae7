// The waveform view: draws the visible stretch of the recording into a picture that the widget
// repaints from, and turns mouse presses and Ctrl+wheel turns into requests for the window.
#include "ui/SoundImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "common/numbers.h"
#include "common/time_text.h"
#include "ui/Twips.h"

namespace morvandell {
namespace {

constexpr int kSampleRows = 63;    // rows 0..62 carry samples
constexpr int kCentreRow = 31;     // the centre line, one row below the row of 128
constexpr int kZeroLineRow = 30;   // the fixed zero line over the picture
constexpr int kZeroLineShort = 5;  // it ends this many pixels before the right edge
constexpr int kEndBarWidth = 2;    // a selection end alone shows as a bar this wide
constexpr int kWheelNotch = 120;   // wheel angle of one notch, in eighths of a degree
constexpr int kScaleMaxRow = 62;   // a threshold click at row y picks y * 255 / 62
// The threshold marker moves h x 4 x t / 255 rows per unit of the scroll bar, h being its
// height (1 pixel) and t the twips per pixel (15).
constexpr double kMarkerRowsPerUnit = 4.0 * 15.0 / 255.0;

const QColor kCentreColour(0, 0, 192);
const QColor kSampleColour(0, 0, 0);
const QColor kMarkedColour(255, 0, 0);
const QColor kPastEndColour(255, 0, 0);
const QColor kThresholdColour(255, 0, 0);
const QColor kZeroLineColour(160, 160, 160);
const QColor kPlayCursorColour(0, 160, 0);
const QColor kGridColour(226, 232, 240);
const QColor kGridMajorColour(200, 210, 224);

// The background picture: a light grid every 10 samples, heavier every 50, with lines at a
// quarter and three quarters of the sample range.
QImage MakeGrid(int width) {
  QImage grid(std::max(width, 1), SoundImage::kHeight, QImage::Format_RGB32);
  grid.fill(Qt::white);
  QPainter painter(&grid);
  for (int x = 0; x < grid.width(); x += 20) {
    painter.setPen(x % 100 == 0 ? kGridMajorColour : kGridColour);
    painter.drawLine(x, 0, x, grid.height() - 1);
  }
  painter.setPen(kGridColour);
  for (const int value : {64, 192}) {
    const int row = WaveRowOf(static_cast<uint8_t>(value));
    painter.drawLine(0, row, grid.width() - 1, row);
  }
  return grid;
}

bool ModifierHeld(const QMouseEvent* event) {
  return (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
}

bool OnSampleRows(int y) { return y > 0 && y < kSampleRows; }

// The highlight inverts what lies under it, so the waveform shows through.
void InvertColumns(QImage& image, const HighlightSpan& span) {
  const int64_t left = std::clamp<int64_t>(span.Left, 0, image.width());
  const int64_t right = std::clamp<int64_t>(span.Left + span.Width, 0, image.width());
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int64_t x = left; x < right; ++x) line[x] ^= 0x00ffffff;
  }
}

}  // namespace

int WaveRowOf(uint8_t value) { return ((255 - value) * 62) / 255; }

HighlightSpan SelectionHighlight(int32_t& selEnd, int32_t selStart, int32_t viewStart,
                                 int viewWidth, const ViewZoom& zoom) {
  const int64_t s = selStart;
  const int64_t o = viewStart;
  // Samples past ViewStart that still count as "in view": the view's width in twips at 100 %.
  const int64_t v = o + kTwipsPerPixel * zoom.SamplesIn(int64_t{kStartPixelsPerSample} * viewWidth);
  auto x = [o, &zoom](int64_t k) { return zoom.ColumnOf(o, k); };

  // An end set before the start, both inside the view, is moved just after the start.
  if (s != 0 && selEnd != 0 && o < s && selEnd < v && selEnd < s) selEnd = selStart + 2;
  const int64_t e = selEnd;

  if (e == 0) return {x(s), kEndBarWidth};
  if (s == 0) return {x(e), kEndBarWidth};
  if (s <= o) {
    if (e <= o) return {0, 0};
    if (e < v) return {0, x(e)};
    return {0, viewWidth};
  }
  if (e < v) return {x(s), x(e) - x(s)};
  return {x(s), std::max<int64_t>(0, viewWidth - x(s))};
}

SoundImage::SoundImage(const SampleStore& store, ViewState& view, QWidget* parent)
    : QWidget(parent), store_(store), view_(view), grid_(MakeGrid(kWidth)), picture_(grid_) {
  resize(kWidth, kHeight);
  setFixedHeight(kHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);  // for the up-down pointer over the threshold marker
}

void SoundImage::Refresh_Disp() {
  summaryStale_ = true;
  Redraw();
}

void SoundImage::Redraw() {
  if (store_.IsEmpty()) return;
  if (grid_.width() != width()) grid_ = MakeGrid(width());
  QImage image = grid_;
  const bool pastEnd = view_.ViewStart > store_.HighestIndex();
  {
    QPainter painter(&image);
    painter.setPen(QPen(pastEnd ? kPastEndColour : kCentreColour, 1));
    painter.drawLine(0, kCentreRow, image.width() - 1, kCentreRow);
  }
  if (!pastEnd) {
    if (view_.Zoom.SamplesPerColumn > 1) {
      DrawColumns(image);
    } else {
      DrawSegments(image);
    }
  }
  picture_ = std::move(image);
  highlight_ = SelectionHighlight(view_.SelEnd, view_.SelStart, view_.ViewStart, picture_.width(),
                                  view_.Zoom);
  update();
  emit spanChanged(view_.ViewStart, view_.Zoom.SamplesIn(picture_.width()));
}

// One line per sample from its row to the next sample's row, PixelsPerSample wide.
void SoundImage::DrawSegments(QImage& image) const {
  QPainter painter(&image);
  const int step = view_.Zoom.PixelsPerSample;
  // Flat ends: a segment covers exactly its columns; at one pixel per sample a 1-pixel pen.
  const int penWidth = std::min(step, 2);
  const QPen black(kSampleColour, penWidth, Qt::SolidLine, Qt::FlatCap);
  const QPen red(kMarkedColour, penWidth, Qt::SolidLine, Qt::FlatCap);
  const auto& wave = store_.WaveData;
  const auto& marks = store_.ErrorMarks;
  const int64_t last = store_.HighestIndex();
  // Segment i runs from x = step(i - ViewStart) + step, `step` pixels to the right; only those
  // that start inside the strip are drawn.
  int x = 0;
  for (int64_t i = view_.ViewStart; i + 1 <= last && x < image.width(); ++i) {
    x += step;
    const auto index = static_cast<size_t>(i);
    const bool marked = index < marks.size() && marks[index] != 0;
    painter.setPen(marked ? red : black);
    painter.drawLine(x, WaveRowOf(wave[index]), x + step, WaveRowOf(wave[index + 1]));
  }
}

// Zoomed out: each pixel column shows the lowest and highest sample under it as one vertical
// line, red when one of its samples is marked.
void SoundImage::DrawColumns(QImage& image) {
  const int64_t perColumn = view_.Zoom.SamplesPerColumn;
  if (perColumn >= WaveSummary::kBlockSamples &&
      (summaryStale_ || !summary_.BuiltFor(store_.WaveData.size()))) {
    summary_.Build(store_.WaveData, store_.ErrorMarks);
    summaryStale_ = false;
  }
  const int64_t size = store_.HighestIndex() + 1;
  const QRgb black = kSampleColour.rgb();
  const QRgb red = kMarkedColour.rgb();
  for (int x = 0; x < image.width(); ++x) {
    const int64_t first = view_.Zoom.SampleAt(view_.ViewStart, x);
    if (first >= size) break;
    const ColumnExtent extent =
        summary_.Extent(store_.WaveData, store_.ErrorMarks, first, first + perColumn);
    const QRgb colour = extent.Marked ? red : black;
    for (int y = WaveRowOf(extent.High); y <= WaveRowOf(extent.Low); ++y)
      reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour;
  }
}

void SoundImage::ScrollTo(int scrollValue) {
  if (store_.WorkingRate == 0) return;
  view_.ViewStart = static_cast<int32_t>(RoundHalfEven(scrollValue * view_.ScrollRatio));
  time_ = QString::fromStdString(SecondsTimeText(view_.ViewStart, store_.WorkingRate));
  timeM_ = QString::fromStdString(MinutesTimeText(view_.ViewStart, store_.WorkingRate));
  emit timeChanged(time_, timeM_);
  Redraw();
}

void SoundImage::SetSelectionVisible(bool visible) {
  selectionVisible_ = visible;
  update();
}

void SoundImage::SetThresholdMarker(int vscrollValue) {
  // The marker is one pixel high; a unit of the scroll bar moves it 60/255 of a pixel.
  thresholdRow_ = static_cast<int>(-RoundHalfEven(vscrollValue * kMarkerRowsPerUnit));
  update();
}

void SoundImage::paintEvent(QPaintEvent*) {
  QImage frame = picture_;
  QPainter painter(&frame);
  painter.setPen(QPen(kZeroLineColour, 1));
  painter.drawLine(0, kZeroLineRow, frame.width() - kZeroLineShort, kZeroLineRow);
  painter.fillRect(0, thresholdRow_, frame.width(), 1, kThresholdColour);
  if (playCursor_ >= view_.ViewStart) {
    const int64_t x = view_.Zoom.ColumnOf(view_.ViewStart, playCursor_);
    if (x < frame.width()) painter.fillRect(static_cast<int>(x), 0, 1, kHeight, kPlayCursorColour);
  }
  painter.end();
  if (selectionVisible_) InvertColumns(frame, highlight_);
  QPainter(this).drawImage(0, 0, frame);
}

void SoundImage::SetPlayCursor(int64_t sample) {
  playCursor_ = sample;
  update();
}

void SoundImage::mousePressEvent(QMouseEvent* event) {
  if (ModifierHeld(event)) {
    strokeStarting_ = event->button() == Qt::LeftButton;
    return;
  }
  const QPoint pos = event->position().toPoint();
  if (event->button() == Qt::LeftButton && OnSampleRows(pos.y())) {
    emit thresholdPicked(static_cast<int>(-RoundHalfEven(pos.y() * 255.0 / kScaleMaxRow)));
  } else if (event->button() == Qt::RightButton) {
    const int64_t sample = SampleUnder(pos.x());
    view_.ClickSample = sample == 0 ? 1 : static_cast<int32_t>(sample);
    emit contextRequested(view_.ClickSample, event->globalPosition().toPoint());
  }
}

void SoundImage::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  setCursor(pos.y() == thresholdRow_ ? Qt::SizeVerCursor : Qt::ArrowCursor);
  if ((event->buttons() & Qt::LeftButton) && OnSampleRows(pos.y())) {
    if (ModifierHeld(event)) {
      if (strokeStarting_) {
        strokeStarting_ = false;
        emit pencilStrokeStarted();
      }
      const int64_t sample = SampleUnder(pos.x());
      emit pencilDrawn(sample,
                       static_cast<int>(255 - RoundHalfEven(pos.y() * 255.0 / kScaleMaxRow)));
    } else {
      emit thresholdPicked(-(pos.y() * 255 / kScaleMaxRow));
    }
  }
  if (!ModifierHeld(event)) emit pointerMoved(pos.x());
}

int64_t SoundImage::SampleUnder(int x) const {
  return view_.Zoom.SampleAt(view_.ViewStart, std::max(0, x));
}

void SoundImage::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    event->ignore();
    return;
  }
  // Fine-grained wheels send parts of a notch: they add up to whole steps.
  wheelAngle_ += event->angleDelta().y();
  const int steps = wheelAngle_ / kWheelNotch;
  wheelAngle_ -= steps * kWheelNotch;
  if (steps != 0) emit zoomRequested(steps, event->position().toPoint().x());
  event->accept();
}

void SoundImage::resizeEvent(QResizeEvent*) {
  if (store_.IsEmpty()) {
    grid_ = MakeGrid(width());
    picture_ = grid_;
    return;
  }
  Redraw();
}

}  // namespace morvandell
