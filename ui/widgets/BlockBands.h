// The strip of bands under the time ruler: each entry of the block list drawn over the samples
// it came from, data blocks coloured by verdict with their key and name where they fit,
// silences plain and sound kept without a block hatched. A click on a band selects its row.
#pragma once

#include <QWidget>
#include <cstddef>
#include <vector>

#include "blocks/block_spans.h"
#include "ui/view_state.h"

namespace morvandell {

class BlockBands : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 16;

  // Keeps a reference to the window's view state, which must outlive the strip.
  explicit BlockBands(const ViewState& view, QWidget* parent = nullptr);

  // The spans to draw (none before a decode).
  void SetSpans(std::vector<BlockSpan> spans);
  const std::vector<BlockSpan>& Spans() const { return spans_; }
  // Outlines the band of the entry at a 1-based list position (0: none).
  void SetHighlighted(size_t position);

  // The band under pixel column x, or nullptr.
  const BlockSpan* SpanAt(int x) const;

 signals:
  // A left click on the band of the entry at a 1-based list position.
  void bandClicked(size_t position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  const ViewState& view_;
  std::vector<BlockSpan> spans_;
  size_t highlighted_ = 0;
};

}  // namespace morvandell
