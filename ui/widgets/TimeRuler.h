// The time ruler over the waveform view: the time from the recording's start in m:ss.mmm at
// ticks whose step follows the zoom, aligned column for column with the view under it.
#pragma once

#include <QWidget>
#include <cstdint>

#include "ui/view_state.h"

namespace morvandell {

class TimeRuler : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 18;
  static constexpr int kLabelSpacing = 90;  // least pixels between two labelled ticks

  // Keeps a reference to the window's view state, which must outlive the ruler.
  explicit TimeRuler(const ViewState& view, QWidget* parent = nullptr);

  // The recording's sample rate (0 before a load: no ticks).
  void SetRate(int32_t rate);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const ViewState& view_;
  int32_t rate_ = 0;
};

}  // namespace morvandell
