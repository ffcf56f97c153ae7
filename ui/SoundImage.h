// The waveform view: a strip showing the recording at the zoom of the view state (two pixels
// per sample at the start), with a centre line, error-marked samples in red, the selection as
// a see-through band and the silence-threshold marker. It grows with the window in both
// directions; the sample range always spans its rows from top to bottom.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "audio/sample_store.h"
#include "editing/wave_columns.h"
#include "ui/view_state.h"

namespace morvandell {

// Pixel row of a sample value in a view `viewHeight` pixels high: 255 on row 0, 0 on row
// viewHeight - 3 (62 at the starting height, where 128 lies on row 30).
int WaveRowOf(uint8_t value, int viewHeight = 65);

// Left edge and width in pixels of the selection highlight for a view starting at viewStart,
// `viewWidth` pixels wide, at `zoom`. A zero width means nothing is highlighted. May move
// selEnd to selStart + 2 when the end lies before the start inside the view, as the drawing
// does; "inside" spans the view's width in twips at 100 %, scaled by the zoom.
struct HighlightSpan {
  int64_t Left = 0;
  int64_t Width = 0;
};
HighlightSpan SelectionHighlight(int32_t& selEnd, int32_t selStart, int32_t viewStart,
                                 int viewWidth, const ViewZoom& zoom = ViewZoom{});

class SoundImage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 819;  // starting size: 12285 x 975 twips at 15 per pixel
  static constexpr int kHeight = 65;

  // The view keeps references to the window's store and view state; both must outlive it.
  SoundImage(const SampleStore& store, ViewState& view, QWidget* parent = nullptr);

  // Redraws the strip from WaveData, ErrorMarks, ViewStart and the selection after the samples
  // or the selection changed. Does nothing while the store is empty. May move SelEnd (an end
  // before the start inside the view).
  void Refresh_Disp();
  // Tells the view the samples changed when the next redraw comes from a scroll.
  void SamplesChanged() { summaryStale_ = true; }

  // The handler of the horizontal scroll bar, for both its scroll and change notifications:
  // sets ViewStart, updates the time texts (emitting timeChanged) and redraws. Does nothing
  // before the first load (WorkingRate 0).
  void ScrollTo(int scrollValue);

  // The time texts for the window's `Time` and `TimeM` boxes ("000:0" until the first scroll).
  QString TimeText() const { return time_; }
  QString TimeMText() const { return timeM_; }

  // Places the selection band again after only the selection's ends moved: the picture of the
  // samples is not redrawn, so a drag stays smooth at any zoom.
  void SelectionMoved();

  // Shows or hides the selection highlight (the selection commands decide; Refresh_Disp only
  // places it).
  void SetSelectionVisible(bool visible);

  // The sample value a press on row y stands for, as the threshold bar's value (0..-255):
  // rounded when `rounded`, else with the fraction dropped.
  int ThresholdValueAt(int y, bool rounded) const;

  // Moves the red silence-threshold marker for a threshold scroll-bar value (0 top .. -255).
  void SetThresholdMarker(int vscrollValue);
  int ThresholdMarkerRow() const { return thresholdRow_; }

  // Marks the sample being played with a line across the strip (where it is in view); -1
  // removes the mark.
  void SetPlayCursor(int64_t sample);

  // What Refresh_Disp drew last, without the marker and the highlight.
  const QImage& Picture() const { return picture_; }

 signals:
  // The time texts changed after a scroll: the window shows them in `Time` and `TimeM`.
  void timeChanged(const QString& time, const QString& timeM);
  // A left press or drag with Ctrl asks the threshold scroll bar to take this value
  // (0..-255); the window sets the bar, whose handler moves the marker and measures again.
  void thresholdPicked(int vscrollValue);
  // A left drag (no modifier key), a drag of a selection edge or a Shift+click asks for the
  // selection from `first` to `last` (1-based ends as the store keeps them, first <= last),
  // at every move and at the release.
  void selectionDragged(int32_t first, int32_t last);
  // A left click without a drag and with no modifier key: the window clears the selection.
  void clicked(int64_t sample);
  // The pointer is over `sample` (-1: past the recording's end or left the view).
  void pointerOver(int64_t sample);
  // A right press: ClickSample has been stored in the view state; the window opens its pop-up
  // menu centred on globalPos.
  void contextRequested(int32_t clickSample, const QPoint& globalPos);
  // A drag with the left button and Alt held: the pencil asks the window to set
  // WaveData(sample) to value (the window checks the index) and redraw.
  void pencilDrawn(int64_t sample, int value);
  // A pencil stroke (a press with the modifier) draws its first point: one undo step per stroke.
  void pencilStrokeStarted();
  // The pointer moved to column x with no modifier key held: the window may preview a tag there.
  void pointerMoved(int x);
  // The wheel turned `steps` notches (positive: away from the user) with Ctrl held over column
  // x: the window zooms in or out around that column.
  void zoomRequested(int steps, int x);
  // After each redraw: the view shows `count` samples from `first` on.
  void spanChanged(int64_t first, int64_t count);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The selection edge under column x (within a few pixels): the other end, or -1 when the
  // pointer is on neither edge.
  int64_t AnchorOfEdgeAt(int x) const;
  void DragSelectionTo(int64_t sample);
  void Redraw();
  void DrawSegments(QImage& image) const;
  void DrawColumns(QImage& image);
  int64_t SampleUnder(int x) const;

  const SampleStore& store_;
  ViewState& view_;
  QImage grid_;          // the background picture (Grille), as wide as the view
  WaveSummary summary_;  // block extents for the zoomed-out drawing, rebuilt when stale
  bool summaryStale_ = true;
  int wheelAngle_ = 0;           // wheel turn not yet taken as a zoom step
  bool strokeStarting_ = false;  // a pencil press whose first point is not drawn yet
  int64_t dragAnchor_ = -1;      // the fixed end of a selection being dragged, -1 when none
  int pressX_ = 0;               // where the left button went down
  bool dragMoved_ = false;       // the pointer moved far enough from the press to be a drag
  QImage picture_;               // what Refresh_Disp drew; repainted from here
  HighlightSpan highlight_;
  bool selectionVisible_ = false;
  int thresholdRow_ = 17;
  int64_t playCursor_ = -1;
  QString time_ = QStringLiteral("000:0");
  QString timeM_ = QStringLiteral("000:0");
};

}  // namespace morvandell
