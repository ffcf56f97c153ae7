// Placing the followed controls after the watched area was resized.
#include "ui/GrowingLayout.h"

#include <QEvent>
#include <algorithm>

namespace morvandell {

GrowingLayout::GrowingLayout(QWidget* area) : QObject(area), area_(area), start_(area->size()) {
  area->setMinimumSize(start_);
  area->installEventFilter(this);
}

void GrowingLayout::Follow(QWidget* widget, int edges) {
  followers_.push_back({widget, widget->geometry(), edges});
}

bool GrowingLayout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == area_ && event->type() == QEvent::Resize) Place();
  return QObject::eventFilter(watched, event);
}

void GrowingLayout::Place() {
  const int dx = std::max(0, area_->width() - start_.width());
  const int dy = std::max(0, area_->height() - start_.height());
  for (const Follower& f : followers_) {
    if (!f.widget) continue;
    QRect place = f.start;
    if (f.edges & kMoveRight) place.translate(dx, 0);
    if (f.edges & kMoveDown) place.translate(0, dy);
    if (f.edges & kWider) place.setWidth(place.width() + dx);
    if (f.edges & kTaller) place.setHeight(place.height() + dy);
    f.widget->setGeometry(place);
  }
}

}  // namespace morvandell
