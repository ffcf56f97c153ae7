// Painting the ruler from the ticks the editing core places.
#include "ui/widgets/TimeRuler.h"

#include <QPainter>

#include "common/time_text.h"
#include "editing/ruler_ticks.h"

namespace morvandell {
namespace {

// Paints the ruler's background and bottom line, then one mark per tick from RulerTicks, using the
// view's start, zoom, width and sample rate. Labelled ticks are half the height and carry a clock
// time to their right; other ticks are a quarter of the height. view_ is read at paint time, so
// callers only need update().
const QColor kRulerBack(240, 240, 236);
const QColor kRulerLine(96, 96, 96);
const QColor kRulerText(32, 32, 32);

}  // namespace

TimeRuler::TimeRuler(const ViewState& view, QWidget* parent) : QWidget(parent), view_(view) {
  setFixedHeight(kHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
  QFont small = font();
  small.setPointSizeF(7);
  setFont(small);
}

void TimeRuler::SetRate(int32_t rate) {
  rate_ = rate;
  update();
}

void TimeRuler::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kRulerBack);
  painter.fillRect(0, height() - 1, width(), 1, kRulerLine);
  const int h = height();
  for (const RulerTick& tick :
       RulerTicks(view_.ViewStart, view_.Zoom, width(), rate_, kLabelSpacing)) {
    const int x = static_cast<int>(tick.Column);
    const int length = tick.Labelled ? h / 2 : h / 4;
    painter.fillRect(x, h - 1 - length, 1, length, kRulerLine);
    if (!tick.Labelled) continue;
    painter.setPen(kRulerText);
    // Milliseconds become a sample index, rounded up. For example, 1 ms at 22050 Hz gives (22050 +
    // 999) / 1000 = 23.
    const int64_t sample = (tick.Ms * rate_ + 999) / 1000;
    // The label starts 3 pixels right of its tick and is 6 pixels narrower than the least spacing,
    // so it ends before the next labelled tick.
    painter.drawText(QRect(x + 3, 0, kLabelSpacing - 6, h - 2), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromStdString(ClockTimeText(sample, rate_)));
  }
}

}  // namespace morvandell
