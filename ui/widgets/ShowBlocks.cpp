// The block bar widget: paints the columns computed by ComputeBlockBar into a picture that it
// repaints from, and turns a press into a scroll request.
#include "ui/widgets/ShowBlocks.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "blocks/block_bar.h"
#include "ui/widgets/BlockColours.h"

namespace morvandell {
namespace {

// Draws the block bar as a picture with one column per pixel. Render rebuilds picture_ at the
// widget's width from ComputeBlockBar over WaveData and ErrorMarks. paintEvent copies that
// picture, then draws the view-span frame and the verdict strip at the foot from spanFirst_,
// spanCount_ and blocks_, so SetViewSpan and SetSpans only need update(). Sample positions become
// columns through BlockBarColumnOf against the store's highest index, and a press maps back
// through BlockBarScrollValue.
const QRgb kQuietColour = qRgb(255, 0, 0);
const QRgb kMarkedColour = qRgb(255, 0, 0);
const QRgb kSignalColour = qRgb(0, 0, 255);
const QRgb kBackground = qRgb(255, 255, 255);
const QColor kSpanFill(255, 200, 0, 110);  // see-through, so the columns show under it
const QColor kSpanEdge(0, 128, 0);
constexpr int kNarrowestSpan = 3;  // pixels: a short span still shows
constexpr int kVerdictRows = 4;    // the foot that carries the blocks' verdicts

// The column is clipped to the image's rows. For example, with h = 19 a half bar starts at 19 / 4
// = 4 and runs 19 / 2 = 9 rows, covering rows 4 to 12.
void PaintColumn(QImage& image, int x, int top, int length, QRgb colour) {
  const int bottom = std::min(image.height(), top + length);
  for (int y = std::max(0, top); y < bottom; ++y) {
    reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour;
  }
}

}  // namespace

ShowBlocks::ShowBlocks(const SampleStore& store, const ViewState& view, QWidget* parent)
    : QWidget(parent), store_(store), view_(view), picture_(kWidth, kHeight, QImage::Format_RGB32) {
  resize(kWidth, kHeight);
  setFixedHeight(kHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
  picture_.fill(kBackground);
}

void ShowBlocks::Refresh_Blocs() {
  Render();
  setEnabled(true);
}

void ShowBlocks::Render() {
  // The bar grows with the window, so a width change needs a new image; the height stays kHeight.
  if (picture_.width() != width()) picture_ = QImage(width(), kHeight, QImage::Format_RGB32);
  picture_.fill(kBackground);
  const int h = picture_.height();
  const auto columns = ComputeBlockBar(store_.WaveData, store_.ErrorMarks, picture_.width());
  for (size_t i = 0; i < columns.size(); ++i) {
    const int x = static_cast<int>(i);
    const QRgb colour = columns[i].ErrorMarked ? kMarkedColour : kSignalColour;
    switch (columns[i].Mark) {
      case BarMark::QuietDot:
        PaintColumn(picture_, x, h / 2, 1, kQuietColour);
        break;
      case BarMark::HalfBar:
        PaintColumn(picture_, x, h / 4, h / 2, colour);
        break;
      case BarMark::FullBar:
        PaintColumn(picture_, x, 0, h, colour);
        break;
    }
  }
  update();
}

void ShowBlocks::SetViewSpan(int64_t first, int64_t count) {
  spanFirst_ = first;
  spanCount_ = count;
  update();
}

void ShowBlocks::SetSpans(const std::vector<BlockSpan>& spans) {
  blocks_.clear();
  for (const BlockSpan& span : spans) {
    // Silences and Kept spans get no verdict; only the other kinds are kept for the foot.
    if (span.Kind != SpanKind::Silence && span.Kind != SpanKind::Kept) blocks_.push_back(span);
  }
  update();
}

void ShowBlocks::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
  const int64_t last = store_.HighestIndex();
  // With no samples only the blank picture is shown.
  if (last <= 0) return;
  const int w = picture_.width();
  if (spanCount_ > 0 && spanFirst_ <= last) {
    // The frame's left edge is kept within 0 to w - 3 and its right edge at least 3 columns
    // further on. For example, with w = 787 a span starting at column 786 is framed from column
    // 784 to 787.
    const int left =
        std::max(0, std::min(BlockBarColumnOf(spanFirst_, w, last), w - kNarrowestSpan));
    const int right =
        std::max(left + kNarrowestSpan, BlockBarColumnOf(spanFirst_ + spanCount_, w, last));
    const QRect span(left, 0, std::min(right, w) - left, picture_.height());
    painter.fillRect(span, kSpanFill);
    painter.setPen(kSpanEdge);
    painter.drawRect(span.adjusted(0, 0, -1, -1));
  }
  // The verdicts over the frame, so their colours read as in the bands.
  for (const BlockSpan& block : blocks_) {
    const int left = BlockBarColumnOf(block.First, w, last);
    // Each verdict is at least one column wide, so a block shorter than a column still shows.
    const int right = std::max(left + 1, BlockBarColumnOf(block.Last, w, last));
    painter.fillRect(left, height() - kVerdictRows, right - left, kVerdictRows,
                     SpanColour(block.Kind));
  }
}

void ShowBlocks::resizeEvent(QResizeEvent*) {
  // Only a change of width needs a new picture, because the height is fixed.
  if (picture_.width() != width()) Render();
}

void ShowBlocks::mousePressEvent(QMouseEvent* event) {
  const int value = BlockBarScrollValue(event->position().toPoint().x(), width(),
                                        store_.HighestIndex(), view_.ScrollRatio);
  // Negative values are not emitted, so such a press scrolls nothing.
  if (value >= 0) emit scrollRequested(value);
}

}  // namespace morvandell
