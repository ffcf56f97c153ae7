// The waveform view's zoom: Ctrl+wheel over the view, the "Zoom" menu and its shortcuts. The
// mapping is the editing core's; here the view is moved so the anchor sample keeps its column,
// and the scroll bar's range and steps are kept in line with the zoom.
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "editing/scroll_position.h"
#include "ui/FrmMain.h"
#include "ui/SoundImage.h"
#include "ui/widgets/ShowBlocks.h"

namespace morvandell {

void FrmMain::WireZoomCommands() {
  connect(waveView_, &SoundImage::zoomRequested, this, &FrmMain::ZoomBy);
  connect(waveView_, &SoundImage::spanChanged, this, &FrmMain::FollowViewSpan);
}

void FrmMain::ZoomBy(int steps, int anchorX) {
  if (IsBusy()) return;
  const int width = waveView_->width();
  const auto samples = static_cast<int64_t>(store_.WaveData.size());
  ViewZoom zoom = view_.Zoom;
  for (int step = 0; step < steps; ++step) zoom = ZoomIn(zoom);
  for (int step = 0; step > steps; --step) zoom = ZoomOut(zoom, samples, width);
  ApplyZoom(zoom, AnchoredViewStart(view_.ViewStart, view_.Zoom, zoom, anchorX));
}

void FrmMain::ZoomToFit() {
  if (IsBusy()) return;
  ApplyZoom(FitZoom(static_cast<int64_t>(store_.WaveData.size()), waveView_->width()), 0);
}

void FrmMain::ApplyZoom(const ViewZoom& zoom, int64_t viewStart) {
  view_.Zoom = zoom;
  if (store_.IsEmpty()) return;
  {
    // The bar's end followed the old zoom; the redraw at the new one sets it again.
    const QSignalBlocker quiet(viewScrollBar_);
    viewScrollBar_->setMaximum(ScrollBarMaximumFor(store_.HighestIndex()));
  }
  ScrollHandlingAt(
      ScrollValueOf(viewStart, view_.ScrollRatio, ScrollBarMaximumFor(store_.HighestIndex())));
}

void FrmMain::FollowViewSpan(int64_t first, int64_t count) {
  blockBar_->SetViewSpan(first, count);
  const ScrollSteps steps = ScrollStepsFor(view_.Zoom, waveView_->width(), view_.ScrollRatio);
  const QSignalBlocker quiet(viewScrollBar_);
  // The bar ends where the view shows the recording's last sample at its right edge, so no
  // position shows an empty view.
  const int64_t lastStart = std::max<int64_t>(0, store_.HighestIndex() + 1 - count);
  viewScrollBar_->setRange(
      0, ScrollValueOf(lastStart, view_.ScrollRatio, ScrollBarMaximumFor(store_.HighestIndex())));
  viewScrollBar_->setSingleStep(steps.Single);
  viewScrollBar_->setPageStep(steps.Page);
}

}  // namespace morvandell
