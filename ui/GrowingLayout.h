// Lets the main window grow past its starting layout: each control followed here keeps its
// starting place and size, and is moved right or down, or made wider or taller, by as much as
// the watched area has grown beyond its starting size. The area never shrinks below that size.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

namespace morvandell {

class GrowingLayout : public QObject {
 public:
  enum Edge {
    kMoveRight = 1,
    kMoveDown = 2,
    kWider = 4,
    kTaller = 8,
  };

  // Watches `area`, whose current size is its starting and smallest size.
  explicit GrowingLayout(QWidget* area);

  // `widget` (a descendant of the area) follows the growth by `edges` (Edge flags), from its
  // place and size now.
  void Follow(QWidget* widget, int edges);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Follower {
    QPointer<QWidget> widget;
    QRect start;
    int edges = 0;
  };
  void Place();

  QWidget* area_;
  QSize start_;
  std::vector<Follower> followers_;
};

}  // namespace morvandell
