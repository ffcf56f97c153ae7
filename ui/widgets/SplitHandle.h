// A thin handle between the waveform and the settings below it: dragging it up or down gives
// the window's extra height to the list or to the waveform.
#pragma once

#include <QWidget>

namespace morvandell {

class SplitHandle : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 5;

  explicit SplitHandle(QWidget* parent = nullptr);

 signals:
  // The handle was dragged `dy` pixels (down when positive) since the last report.
  void dragged(int dy);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  int lastY_ = 0;  // the pointer's global row at the last report
};

}  // namespace morvandell
