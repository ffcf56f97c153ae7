// Lets the main window grow past its starting layout: each control followed here keeps its
// starting place and size, and is moved right or down, or made wider or taller, by as much as
// the watched area has grown beyond its starting size. The area never shrinks below that size.
// Its growth in height is shared between the part above the split (the waveform) and the part
// below it (the settings and the block list); the user moves the split with a handle.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <vector>

namespace morvandell {

class GrowingLayout : public QObject {
 public:
  enum Edge {
    kMoveRight = 1,
    kMoveDown = 2,  // by the growth below the split
    kWider = 4,
    kTaller = 8,        // by the growth below the split
    kUpperDown = 16,    // moved down by the growth above the split
    kUpperTaller = 32,  // made taller by the growth above the split
  };

  // Share of the growth in height that goes above the split at first.
  static constexpr double kDefaultUpperShare = 0.8;

  // Watches `area`, whose current size is its starting and smallest size.
  explicit GrowingLayout(QWidget* area);

  // `widget` (a descendant of the area) follows the growth by `edges` (Edge flags), from its
  // place and size now.
  void Follow(QWidget* widget, int edges);

  // Called after each placing, for controls placed by rules of their own.
  void OnPlaced(std::function<void()> placed) { placed_ = std::move(placed); }

  // The share (0..1) of the growth in height given to the part above the split.
  double UpperShare() const { return upperShare_; }
  void SetUpperShare(double share);
  // Moves the split by `dy` pixels (down when positive), within the growth there is.
  void MoveSplit(int dy);
  // Growth in pixels above the split, as last placed.
  int UpperGrowth() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Follower {
    QPointer<QWidget> widget;
    QRect start;
    int edges = 0;
  };
  void Place();
  int Growth() const;

  QWidget* area_;
  QSize start_;
  double upperShare_ = kDefaultUpperShare;
  std::vector<Follower> followers_;
  std::function<void()> placed_;
};

}  // namespace morvandell
