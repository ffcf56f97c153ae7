// The adjust window's graph: a close view of the recording at two pixels per sample with
// error-marked samples in red, the level band drawn over it, the two level markers and the
// cursor of the gap measurement.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>

#include "audio/sample_store.h"

class QLabel;

namespace morvandell {

class AdjustGraph : public QWidget {
  Q_OBJECT

 public:
  // The drawing area inside the graph's sunken border (6675 x 3105 twips with the border).
  static constexpr int kWidth = 441;
  static constexpr int kHeight = 203;

  // The graph reads the window's store, which must outlive it.
  explicit AdjustGraph(const SampleStore& store, QWidget* parent = nullptr);

  // Pixel row of a level 0..255: 255 on the top row, 0 on the bottom one.
  static int RowOfLevel(int level);

  // Redraws the picture from sample `start` on (-1 draws from sample 0). A start past the
  // last sample leaves the picture as it was.
  void Refresh_Disp_ADJ(int64_t start);

  // The band rectangle (SelMask) from row `top` down to, not including, row `bottom`.
  void SetBand(int top, int bottom);
  int BandTop() const { return bandTop_; }
  int BandBottom() const { return bandBottom_; }

  // The "Start [R]" and "End [L]" markers: a line at a row with its label just above it.
  void MoveStartMarker(int row);
  void MoveEndMarker(int row);
  int StartMarkerRow() const { return startRow_; }
  int EndMarkerRow() const { return endRow_; }

  // While measuring, the gap cursor (Get_Reset) follows the pointer and the buttons no longer
  // move the markers.
  void SetMeasuring(bool measuring);

 signals:
  // A mouse button went up over the graph (the markers may have moved).
  void released();
  // A left click at pixel column `x`.
  void clicked(double x);
  // The pointer moved to column `x` while measuring.
  void cursorMoved(double x);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const SampleStore& store_;
  QImage picture_;  // what Refresh_Disp_ADJ drew; repainted from here
  int bandTop_ = 0;
  int bandBottom_ = 0;
  int startRow_ = 0;
  int endRow_ = 0;
  bool measuring_ = false;
  int cursorX_ = 0;
  bool leftPressed_ = false;      // a left press inside the graph that may become a click
  QLabel* startLabel_ = nullptr;  // StartLab
  QLabel* endLabel_ = nullptr;    // EndLab
};

}  // namespace morvandell
