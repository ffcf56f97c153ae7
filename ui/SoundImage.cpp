// The waveform view: draws the visible stretch of the recording into a picture that the widget
// repaints from, and turns mouse presses and Ctrl+wheel turns into requests for the window.
#include "ui/SoundImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "common/numbers.h"
#include "common/time_text.h"
#include "ui/Twips.h"

namespace morvandell {
namespace {

// Rows 0..h-3 carry samples (63 rows at the starting height); the fixed zero line lies on the
// row of 128 and the centre line one row below it.
constexpr int kZeroLineShort = 5;  // the zero line ends this many pixels before the right edge
constexpr int kEndBarWidth = 2;    // a selection end alone shows as a bar this wide
constexpr int kWheelNotch = 120;   // wheel angle of one notch, in eighths of a degree
constexpr int kEdgeGrip = 3;       // pixels either side of a selection edge that grab it
constexpr int kDragStart = 3;      // pixels the pointer moves before a press becomes a drag
// At the starting height the threshold marker moves h x 4 x t / 255 rows per unit of the
// scroll bar, h being its height (1 pixel) and t the twips per pixel (15); taller views
// scale it with their sample rows.
constexpr double kMarkerRowsPerUnit = 4.0 * 15.0 / 255.0;
constexpr int kStartScaleMax = SoundImage::kHeight - 3;

int ScaleMaxRow(int viewHeight) { return std::max(1, viewHeight - 3); }

const QColor kCentreColour(0, 0, 192);
const QColor kSampleColour(0, 0, 0);
const QColor kMarkedColour(255, 0, 0);
const QColor kPastEndColour(255, 0, 0);
const QColor kThresholdColour(255, 0, 0);
const QColor kZeroLineColour(160, 160, 160);
const QColor kPlayCursorColour(0, 160, 0);
const QColor kGridColour(226, 232, 240);
const QColor kGridMajorColour(200, 210, 224);
const QColor kSelectionFill(40, 110, 230, 64);  // see-through: the waveform stays readable
const QColor kSelectionEdge(20, 80, 200);

// The background picture: a light grid every 10 samples, heavier every 50, with lines at a
// quarter and three quarters of the sample range.
QImage MakeGrid(int width, int height) {
  QImage grid(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  grid.fill(Qt::white);
  QPainter painter(&grid);
  for (int x = 0; x < grid.width(); x += 20) {
    painter.setPen(x % 100 == 0 ? kGridMajorColour : kGridColour);
    painter.drawLine(x, 0, x, grid.height() - 1);
  }
  painter.setPen(kGridColour);
  for (const int value : {64, 192}) {
    const int row = WaveRowOf(static_cast<uint8_t>(value), grid.height());
    painter.drawLine(0, row, grid.width() - 1, row);
  }
  return grid;
}

bool Pencil(const QMouseEvent* event) { return (event->modifiers() & Qt::AltModifier) != 0; }
bool ThresholdPick(const QMouseEvent* event) {
  return (event->modifiers() & Qt::ControlModifier) != 0 && !Pencil(event);
}
bool Extends(const QMouseEvent* event) {
  return (event->modifiers() & Qt::ShiftModifier) != 0 && !Pencil(event) && !ThresholdPick(event);
}

// The selection band: a see-through fill with a line at each end.
void PaintSelection(QPainter& painter, const HighlightSpan& span, int height) {
  if (span.Width <= 0) return;
  const QRect band(static_cast<int>(span.Left), 0, static_cast<int>(span.Width), height);
  painter.fillRect(band, kSelectionFill);
  painter.fillRect(band.left(), 0, 1, height, kSelectionEdge);
  painter.fillRect(band.right(), 0, 1, height, kSelectionEdge);
}

}  // namespace

int WaveRowOf(uint8_t value, int viewHeight) {
  return ((255 - value) * ScaleMaxRow(viewHeight)) / 255;
}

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
    : QWidget(parent),
      store_(store),
      view_(view),
      grid_(MakeGrid(kWidth, kHeight)),
      picture_(grid_) {
  resize(kWidth, kHeight);
  setMinimumHeight(kHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);  // for the up-down pointer over the threshold marker
}

void SoundImage::Refresh_Disp() {
  summaryStale_ = true;
  Redraw();
}

void SoundImage::Redraw() {
  if (store_.IsEmpty()) return;
  if (grid_.size() != size()) grid_ = MakeGrid(width(), height());
  QImage image = grid_;
  const bool pastEnd = view_.ViewStart > store_.HighestIndex();
  {
    QPainter painter(&image);
    painter.setPen(QPen(pastEnd ? kPastEndColour : kCentreColour, 1));
    const int centreRow = WaveRowOf(128, image.height()) + 1;
    painter.drawLine(0, centreRow, image.width() - 1, centreRow);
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
  const int h = image.height();
  // Segment i runs from x = step(i - ViewStart) + step, `step` pixels to the right; only those
  // that start inside the strip are drawn.
  int x = 0;
  for (int64_t i = view_.ViewStart; i + 1 <= last && x < image.width(); ++i) {
    x += step;
    const auto index = static_cast<size_t>(i);
    const bool marked = index < marks.size() && marks[index] != 0;
    painter.setPen(marked ? red : black);
    painter.drawLine(x, WaveRowOf(wave[index], h), x + step, WaveRowOf(wave[index + 1], h));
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
  const int h = image.height();
  for (int x = 0; x < image.width(); ++x) {
    const int64_t first = view_.Zoom.SampleAt(view_.ViewStart, x);
    if (first >= size) break;
    const ColumnExtent extent =
        summary_.Extent(store_.WaveData, store_.ErrorMarks, first, first + perColumn);
    const QRgb colour = extent.Marked ? red : black;
    for (int y = WaveRowOf(extent.High, h); y <= WaveRowOf(extent.Low, h); ++y)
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

void SoundImage::SelectionMoved() {
  highlight_ = SelectionHighlight(view_.SelEnd, view_.SelStart, view_.ViewStart, picture_.width(),
                                  view_.Zoom);
  update();
}

void SoundImage::SetSelectionVisible(bool visible) {
  selectionVisible_ = visible;
  update();
}

void SoundImage::SetThresholdMarker(int vscrollValue) {
  // The marker is one pixel high; at the starting height a unit of the scroll bar moves it
  // 60/255 of a pixel.
  const double rowsPerUnit = kMarkerRowsPerUnit * ScaleMaxRow(height()) / kStartScaleMax;
  thresholdRow_ = static_cast<int>(-RoundHalfEven(vscrollValue * rowsPerUnit));
  update();
}

void SoundImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
  const int zeroRow = WaveRowOf(128, picture_.height());
  painter.setPen(QPen(kZeroLineColour, 1));
  painter.drawLine(0, zeroRow, picture_.width() - kZeroLineShort, zeroRow);
  if (selectionVisible_) PaintSelection(painter, highlight_, picture_.height());
  painter.fillRect(0, thresholdRow_, picture_.width(), 1, kThresholdColour);
  if (playCursor_ >= view_.ViewStart) {
    const int64_t x = view_.Zoom.ColumnOf(view_.ViewStart, playCursor_);
    if (x < picture_.width())
      painter.fillRect(static_cast<int>(x), 0, 1, picture_.height(), kPlayCursorColour);
  }
}

void SoundImage::SetPlayCursor(int64_t sample) {
  playCursor_ = sample;
  update();
}

int SoundImage::ThresholdValueAt(int y, bool rounded) const {
  const double value = y * 255.0 / ScaleMaxRow(height());
  return static_cast<int>(rounded ? -RoundHalfEven(value) : -static_cast<int64_t>(value));
}

// Left button: Ctrl picks the threshold, Alt draws with the pencil, Shift moves the nearer
// selection end, and alone it starts a selection, or takes hold of the edge under it.
void SoundImage::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const bool onRows = pos.y() > 0 && pos.y() < height() - 2;
  if (event->button() == Qt::RightButton) {
    const int64_t sample = SampleUnder(pos.x());
    view_.ClickSample = sample == 0 ? 1 : static_cast<int32_t>(sample);
    emit contextRequested(view_.ClickSample, event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton || store_.IsEmpty()) return;
  if (Pencil(event)) {
    strokeStarting_ = true;
    return;
  }
  if (ThresholdPick(event)) {
    if (onRows) emit thresholdPicked(ThresholdValueAt(pos.y(), true));
    return;
  }
  const int64_t sample = SampleUnder(pos.x());
  pressX_ = pos.x();
  dragMoved_ = false;
  const bool both = view_.SelStart != 0 && view_.SelEnd != 0;
  if (Extends(event) && both) {
    // The end farther from the click stays where it is.
    const int64_t start = view_.SelStart;
    const int64_t end = view_.SelEnd;
    dragAnchor_ = std::abs(sample - start) < std::abs(sample - end) ? end : start;
    dragMoved_ = true;
    DragSelectionTo(sample);
    return;
  }
  dragAnchor_ = both ? AnchorOfEdgeAt(pos.x()) : -1;
  if (dragAnchor_ >= 0) {
    dragMoved_ = true;  // an edge taken hold of moves at once
  } else {
    dragAnchor_ = sample;
  }
}

void SoundImage::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const bool onRows = pos.y() > 0 && pos.y() < height() - 2;
  const int64_t sample = SampleUnder(pos.x());
  if (dragAnchor_ >= 0 && (event->buttons() & Qt::LeftButton)) {
    if (std::abs(pos.x() - pressX_) >= kDragStart) dragMoved_ = true;
    if (dragMoved_) DragSelectionTo(sample);
  } else if ((event->buttons() & Qt::LeftButton) && onRows && Pencil(event)) {
    if (strokeStarting_) {
      strokeStarting_ = false;
      emit pencilStrokeStarted();
    }
    emit pencilDrawn(sample, 255 + ThresholdValueAt(pos.y(), true));
  } else if ((event->buttons() & Qt::LeftButton) && onRows && ThresholdPick(event)) {
    emit thresholdPicked(ThresholdValueAt(pos.y(), false));
  }
  const bool onEdge = view_.SelStart != 0 && view_.SelEnd != 0 && AnchorOfEdgeAt(pos.x()) >= 0;
  setCursor(onEdge || dragAnchor_ >= 0 ? Qt::SizeHorCursor
            : pos.y() == thresholdRow_ ? Qt::SizeVerCursor
                                       : Qt::IBeamCursor);
  if (!Pencil(event)) emit pointerMoved(pos.x());
  emit pointerOver(sample <= store_.HighestIndex() ? sample : -1);
}

void SoundImage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || dragAnchor_ < 0) return;
  const int64_t sample = SampleUnder(event->position().toPoint().x());
  if (dragMoved_) {
    DragSelectionTo(sample);
  } else {
    emit clicked(sample);
  }
  dragAnchor_ = -1;
}

void SoundImage::leaveEvent(QEvent*) { emit pointerOver(-1); }

int64_t SoundImage::AnchorOfEdgeAt(int x) const {
  const int64_t start = view_.Zoom.ColumnOf(view_.ViewStart, view_.SelStart);
  const int64_t end = view_.Zoom.ColumnOf(view_.ViewStart, view_.SelEnd);
  if (std::abs(x - end) <= kEdgeGrip) return view_.SelStart;
  if (std::abs(x - start) <= kEdgeGrip) return view_.SelEnd;
  return -1;
}

// The selection runs from the anchor to the sample under the pointer, whichever comes first,
// inside the recording; a selection end is never sample 0, which stands for "not set".
void SoundImage::DragSelectionTo(int64_t sample) {
  const int64_t last = std::max<int64_t>(2, store_.HighestIndex());
  const int64_t a = std::clamp<int64_t>(dragAnchor_, 1, last);
  const int64_t b = std::clamp<int64_t>(sample, 1, last);
  int64_t first = std::min(a, b);
  int64_t end = std::max(a, b);
  if (first == end) end = std::min(first + 1, last + 1);
  emit selectionDragged(static_cast<int32_t>(first), static_cast<int32_t>(end));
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
    grid_ = MakeGrid(width(), height());
    picture_ = grid_;
    return;
  }
  Redraw();
}

}  // namespace morvandell
