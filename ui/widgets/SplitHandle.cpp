// Reporting drags of the handle in steps as the pointer moves.
#include "ui/widgets/SplitHandle.h"

#include <QMouseEvent>
#include <QPainter>

namespace morvandell {

// Reports vertical drags as a series of row steps. A press records the pointer's global row. While
// the left button is held, each move that changes that row emits the difference and makes the new
// row the reference. Global coordinates are used because the handle itself moves as the layout
// shares out the height.
SplitHandle::SplitHandle(QWidget* parent) : QWidget(parent) {
  setObjectName("Splitter");
  setCursor(Qt::SplitVCursor);
  setFixedHeight(kHeight);
  setToolTip(tr("Drag to share the height between the waveform and the list."));
  setAccessibleName(tr("Waveform and list splitter"));
}

void SplitHandle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.fillRect(0, height() / 2, width(), 1, palette().mid());
}

void SplitHandle::mousePressEvent(QMouseEvent* event) {
  lastY_ = static_cast<int>(event->globalPosition().y());
}

void SplitHandle::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const int y = static_cast<int>(event->globalPosition().y());
  if (y == lastY_) return;
  emit dragged(y - lastY_);
  lastY_ = y;
}

}  // namespace morvandell
