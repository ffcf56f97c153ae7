// Placing the followed controls after the watched area was resized or the split moved.
#include "ui/GrowingLayout.h"

#include <QEvent>
#include <algorithm>
#include <cmath>

namespace morvandell {

// The area's size at construction becomes both its starting size and its minimum, so the growth
// measured from it is never negative. The event filter makes every resize of the area place the
// followers again.
GrowingLayout::GrowingLayout(QWidget* area) : QObject(area), area_(area), start_(area->size()) {
  area->setMinimumSize(start_);
  area->installEventFilter(this);
}

void GrowingLayout::Follow(QWidget* widget, int edges) {
  followers_.push_back({widget, widget->geometry(), edges});
}

void GrowingLayout::SetUpperShare(double share) {
  upperShare_ = std::clamp(share, 0.0, 1.0);
  Place();
}

// The split is moved in pixels and stored as a share. For example, with a growth of 100 and share
// 0.8, the upper growth is 80; dy = -30 gives 50/100 = 0.5. The clamp keeps the split inside the
// growth, and with no growth nothing changes.
void GrowingLayout::MoveSplit(int dy) {
  const int growth = Growth();
  if (growth <= 0) return;
  SetUpperShare(static_cast<double>(std::clamp(UpperGrowth() + dy, 0, growth)) / growth);
}

int GrowingLayout::Growth() const { return std::max(0, area_->height() - start_.height()); }

// The lower part takes Growth() minus this rounded value, so the upper and lower parts always add
// up to the whole growth.
int GrowingLayout::UpperGrowth() const {
  return static_cast<int>(std::lround(Growth() * upperShare_));
}

// The event is passed on, so the area still handles its own resize.
bool GrowingLayout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == area_ && event->type() == QEvent::Resize) Place();
  return QObject::eventFilter(watched, event);
}

// Each follower is placed from its recorded starting rectangle, not its current one, so repeated
// placings never add up. Followers whose widget has been destroyed are skipped through the
// QPointer. The callback runs last, so it sees the followers already placed.
void GrowingLayout::Place() {
  const int dx = std::max(0, area_->width() - start_.width());
  const int upper = UpperGrowth();
  const int lower = Growth() - upper;
  for (const Follower& f : followers_) {
    if (!f.widget) continue;
    QRect place = f.start;
    if (f.edges & kMoveRight) place.translate(dx, 0);
    if (f.edges & kMoveDown) place.translate(0, lower);
    if (f.edges & kUpperDown) place.translate(0, upper);
    if (f.edges & kWider) place.setWidth(place.width() + dx);
    if (f.edges & kTaller) place.setHeight(place.height() + lower);
    if (f.edges & kUpperTaller) place.setHeight(place.height() + upper);
    f.widget->setGeometry(place);
  }
  if (placed_) placed_();
}

}  // namespace morvandell
