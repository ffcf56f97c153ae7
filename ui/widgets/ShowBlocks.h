// The block bar: a thin strip picturing the whole recording, so that the blocks of a tape stand
// out from the silences between them, with the decoded blocks' verdicts along its foot in the
// bands' colours and the waveform view's span framed over it. A click scrolls the waveform
// view to that place. It grows with the window in width.
#pragma once

#include <QImage>
#include <QWidget>
#include <vector>

#include "audio/sample_store.h"
#include "blocks/block_spans.h"
#include "ui/view_state.h"

namespace morvandell {

class ShowBlocks : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 787;  // starting size: 11805 x 285 twips at 15 per pixel
  static constexpr int kHeight = 19;

  // Keeps references to the window's store and view state (the scroll bar's step), which must
  // outlive the bar.
  ShowBlocks(const SampleStore& store, const ViewState& view, QWidget* parent = nullptr);

  // Redraws the bar from WaveData and ErrorMarks and enables it.
  void Refresh_Blocs();

  // The decoded blocks to mark along the foot (none before a decode).
  void SetSpans(const std::vector<BlockSpan>& spans);

  // Frames the samples the waveform view shows: `count` samples from `first` on.
  void SetViewSpan(int64_t first, int64_t count);

 signals:
  // A press (any button) on the bar: the window sets its horizontal scroll bar to this value,
  // which scrolls and redraws the waveform view.
  void scrollRequested(int scrollValue);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Render();

  const SampleStore& store_;
  const ViewState& view_;
  QImage picture_;
  int64_t spanFirst_ = 0;
  int64_t spanCount_ = 0;  // 0: no span framed
  std::vector<BlockSpan> blocks_;
};

}  // namespace morvandell
