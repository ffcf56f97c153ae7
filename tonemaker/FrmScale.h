// FrmScale, the plot window: the tone drawn on a level scale from 0 to 255, with the silence
// level and the two levels 100 above and below it marked.
#pragma once

#include <QImage>
#include <QWidget>

#include "tone.h"

class QPaintDevice;

namespace tonemaker {

class FrmScale : public QWidget {
  Q_OBJECT

 public:
  // Window place and size in twips, 15 to the pixel as on the usual screen.
  static constexpr int kTwipsPerPixel = 15;
  static constexpr int kWidth = 8640 / kTwipsPerPixel;
  static constexpr int kHeight = 5760 / kTwipsPerPixel;
  static constexpr int kLeft = (100 + kTwipsPerPixel / 2) / kTwipsPerPixel;
  static constexpr int kTop = kLeft;

  // The plot is drawn once, here, and kept: later paint events only copy it.
  explicit FrmScale(const ToneSamples& samples, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

// Draws the whole plot onto `device`, whose size gives the scale: x runs from 0 at the left
// edge to 200 at the right edge, y from 255 at the top edge to 0 at the bottom edge.
void PaintScale(QPaintDevice& device, const ToneSamples& samples);

}  // namespace tonemaker
