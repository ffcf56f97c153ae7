// Painting the bands of the visible stretch and finding the band under a click.
#include "ui/widgets/BlockBands.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "ui/widgets/BlockColours.h"

namespace morvandell {
namespace {

const QColor kStripBack(250, 250, 250);
const QColor kHatch(170, 170, 170);
const QColor kBandText(255, 255, 255);
const QColor kHighlight(255, 190, 0);
constexpr int kTextMargin = 3;
constexpr int kHighlightRows = 3;  // the selected row's band is marked along its top

}  // namespace

BlockBands::BlockBands(const ViewState& view, QWidget* parent) : QWidget(parent), view_(view) {
  setFixedHeight(kHeight);
  // paintEvent fills the whole strip before drawing, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  QFont small = font();
  small.setPointSizeF(7);
  small.setBold(true);
  setFont(small);
}

void BlockBands::SetSpans(std::vector<BlockSpan> spans) {
  spans_ = std::move(spans);
  update();
}

void BlockBands::SetHighlighted(size_t position) {
  highlighted_ = position;
  update();
}

// Spans must be sorted by First. The search takes the last span starting at or before the sample
// and keeps it only if the sample lies within it: with spans 0..99 and 150..199, sample 120 finds
// the first span, but 120 > 99 gives nullptr.
const BlockSpan* BlockBands::SpanAt(int x) const {
  const int64_t sample = view_.Zoom.SampleAt(view_.ViewStart, std::max(0, x));
  const auto after =
      std::upper_bound(spans_.begin(), spans_.end(), sample,
                       [](int64_t s, const BlockSpan& span) { return s < span.First; });
  if (after == spans_.begin()) return nullptr;
  const BlockSpan& span = *std::prev(after);
  return sample <= span.Last ? &span : nullptr;
}

void BlockBands::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kStripBack);
  // One past the last sample shown.
  const int64_t viewEnd = view_.ViewStart + view_.Zoom.SamplesIn(width());
  // The first span reaching into the view, found by its end.
  auto span = std::lower_bound(spans_.begin(), spans_.end(), int64_t{view_.ViewStart},
                               [](const BlockSpan& s, int64_t first) { return s.Last < first; });
  for (; span != spans_.end() && span->First < viewEnd; ++span) {
    const int64_t left = std::max<int64_t>(0, view_.Zoom.ColumnOf(view_.ViewStart, span->First));
    const int64_t right =
        std::min<int64_t>(width(), view_.Zoom.ColumnOf(view_.ViewStart, span->Last + 1));
    const QRect band(static_cast<int>(left), 0,
                     static_cast<int>(std::max<int64_t>(1, right - left)), height());
    painter.fillRect(band, SpanColour(span->Kind));
    if (span->Kind == SpanKind::Kept) painter.fillRect(band, QBrush(kHatch, Qt::BDiagPattern));
    // Position 0 marks a span with no list entry and highlighted_ 0 means none, so neither is
    // marked.
    if (span->Position != 0 && span->Position == highlighted_)
      painter.fillRect(band.left(), 0, band.width(), kHighlightRows, kHighlight);
    if (!span->Label.empty()) {
      const QString label = QString::fromStdString(span->Label);
      // The label is drawn only when it fits with a margin on both sides; otherwise it is left
      // out, not clipped.
      if (fontMetrics().horizontalAdvance(label) + 2 * kTextMargin <= band.width()) {
        painter.setPen(kBandText);
        painter.drawText(band.adjusted(kTextMargin, 0, -kTextMargin, 0), Qt::AlignVCenter, label);
      }
    }
  }
}

void BlockBands::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const BlockSpan* span = SpanAt(event->position().toPoint().x());
  // Clicks on gaps or on spans without a list entry emit nothing.
  if (span != nullptr && span->Position != 0) emit bandClicked(span->Position);
}

}  // namespace morvandell
