// The block bar: a thin strip picturing the whole recording, so that the blocks of a tape stand
// out from the silences between them. A click scrolls the waveform view to that place.
#pragma once

#include <QImage>
#include <QWidget>

#include "audio/sample_store.h"

namespace morvandell {

class ShowBlocks : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 787;  // 11805 x 285 twips at 15 per pixel
  static constexpr int kHeight = 19;

  // Keeps a reference to the window's store, which must outlive the bar.
  explicit ShowBlocks(const SampleStore& store, QWidget* parent = nullptr);

  // Redraws the bar from WaveData and ErrorMarks and enables it.
  void Refresh_Blocs();

 signals:
  // A press (any button) on the bar: the window sets its horizontal scroll bar to this value,
  // which scrolls and redraws the waveform view.
  void scrollRequested(int scrollValue);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  const SampleStore& store_;
  QImage picture_;
};

}  // namespace morvandell
