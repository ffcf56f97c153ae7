// What lies around the waveform view: the time ruler and the block bands over it, the split
// between it and the settings, selecting with the mouse, and the status bar's read-outs of the
// selection and of the sample under the pointer.
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>

#include "blocks/block_spans.h"
#include "common/time_text.h"
#include "ui/FrmMain.h"
#include "ui/GrowingLayout.h"
#include "ui/SoundImage.h"
#include "ui/widgets/BlockBands.h"
#include "ui/widgets/BlockListView.h"
#include "ui/widgets/ShowBlocks.h"
#include "ui/widgets/SplitHandle.h"
#include "ui/widgets/TimeRuler.h"

namespace morvandell {
namespace {

// The view keeps at least this many rows of its own under the ruler and the bands.
constexpr int kLeastRowsUnderStrips = 40;

QString Clock(int64_t sample, int32_t rate) {
  return QString::fromStdString(ClockTimeText(sample, rate));
}

}  // namespace

void FrmMain::BuildWaveStrips(QWidget* client) {
  timeRuler_ = new TimeRuler(view_, client);
  timeRuler_->setObjectName("TimeRuler");
  timeRuler_->setAccessibleName(tr("Time ruler"));
  blockBands_ = new BlockBands(view_, client);
  blockBands_->setObjectName("BlockBands");
  blockBands_->setAccessibleName(tr("Blocks on the sound"));
  blockBands_->setToolTip(
      tr("Decoded blocks: green OK, blue-green repaired (OK*), red BAD, "
         "grey no verdict; plain: silence; hatched: no block. Click a band "
         "to select its row."));
  timeRuler_->hide();
  blockBands_->hide();

  // Over the top edge of the settings, where the waveform's share of the height ends.
  splitHandle_ = new SplitHandle(client);
  const QRect settings = settingsFrame_->geometry();
  splitHandle_->setGeometry(settings.left(), settings.top(), settings.width(),
                            SplitHandle::kHeight);
  growingLayout_->Follow(splitHandle_, GrowingLayout::kWider | GrowingLayout::kUpperDown);
  splitHandle_->raise();
  connect(splitHandle_, &SplitHandle::dragged, this,
          [this](int dy) { growingLayout_->MoveSplit(dy); });
  growingLayout_->OnPlaced([this] { PlaceWaveStrips(); });
}

// At the starting size the view keeps its 65 rows and no strip shows; once the waveform's
// share has room for them, the ruler and the bands take the top of that share.
void FrmMain::PlaceWaveStrips() {
  QRect view = waveView_->geometry();
  const int strips = TimeRuler::kHeight + BlockBands::kHeight;
  const bool room = view.height() - strips >= SoundImage::kHeight + kLeastRowsUnderStrips;
  timeRuler_->setVisible(room);
  blockBands_->setVisible(room);
  if (room) {
    timeRuler_->setGeometry(view.left(), view.top(), view.width(), TimeRuler::kHeight);
    blockBands_->setGeometry(view.left(), view.top() + TimeRuler::kHeight, view.width(),
                             BlockBands::kHeight);
    view.setTop(view.top() + strips);
    waveView_->setGeometry(view);
  }
  // The threshold bar runs beside the view's sample rows, as at the starting size.
  thresholdBar_->setGeometry(thresholdBar_->x(), view.top() + 1, thresholdBar_->width(),
                             view.height() - 1);
}

void FrmMain::WireWaveArea() {
  pointerReadout_ = new QLabel(this);
  pointerReadout_->setObjectName("PointerReadout");
  selectionReadout_ = new QLabel(this);
  selectionReadout_->setObjectName("SelectionReadout");
  statusBar()->addPermanentWidget(selectionReadout_);
  statusBar()->addPermanentWidget(pointerReadout_);

  connect(waveView_, &SoundImage::selectionDragged, this, &FrmMain::SelectByDrag);
  connect(waveView_, &SoundImage::clicked, this, &FrmMain::ClearSelectionOnClick);
  connect(waveView_, &SoundImage::pointerOver, this, &FrmMain::ShowPointerReadout);
  connect(waveView_, &SoundImage::spanChanged, this, [this] {
    timeRuler_->SetRate(store_.WorkingRate);
    blockBands_->update();
    ShowSelectionReadout();
    ShowTitle();  // every edit redraws the view
  });
  connect(blockListView_, &BlockListView::filled, this, &FrmMain::ShowBlockSpans);
  connect(blockListView_, &BlockListView::rowSelected, this, &FrmMain::RowSelected);
  connect(blockBands_, &BlockBands::bandClicked, this, &FrmMain::BandClicked);
}

std::pair<int32_t, int32_t> FrmMain::SelectionEnds() const {
  return {view_.SelStart, view_.SelEnd};
}

// A drag only selects: the list and the levels stay as the last decode left them.
void FrmMain::SelectByDrag(int32_t first, int32_t last) {
  if (IsBusy()) return;
  view_.SelStart = first;
  view_.SelEnd = last;
  PassSelectionOn();
  waveView_->SetSelectionVisible(true);
  waveView_->SelectionMoved();
  SetSelectionGroupEnabled(true);
  goToStartButton_->setEnabled(true);
  goToEndButton_->setEnabled(true);
  ShowSelectionReadout();
}

void FrmMain::ClearSelectionOnClick() {
  const auto [start, end] = SelectionEnds();
  if (!IsBusy() && (start != 0 || end != 0)) Unselect();
}

void FrmMain::ShowSelectionReadout() {
  const auto [start, end] = SelectionEnds();
  const int32_t rate = store_.WorkingRate;
  if (start == 0 || end == 0 || rate <= 0) {
    selectionReadout_->clear();
    return;
  }
  const int64_t length = int64_t{end} - start + 1;
  selectionReadout_->setText(tr("Selection %1 (%2) to %3 (%4), length %5 s (%6 samples)")
                                 .arg(Clock(start, rate))
                                 .arg(start)
                                 .arg(Clock(end, rate))
                                 .arg(end)
                                 .arg(QString::fromStdString(SecondsText(length, rate)))
                                 .arg(length));
}

void FrmMain::ShowPointerReadout(int64_t sample) {
  if (sample < 0 || store_.IsEmpty() || sample > store_.HighestIndex()) {
    pointerReadout_->clear();
    return;
  }
  pointerReadout_->setText(tr("%1  sample %2  level %3")
                               .arg(Clock(sample, store_.WorkingRate))
                               .arg(sample)
                               .arg(store_.WaveData[static_cast<size_t>(sample)]));
}

void FrmMain::ShowBlockSpans() {
  std::vector<BlockSpan> spans =
      BlockSpans(session_.Blocks(), static_cast<int64_t>(store_.WaveData.size()));
  blockBar_->SetSpans(spans);
  blockBands_->SetSpans(std::move(spans));
}

void FrmMain::BandClicked(size_t position) { blockListView_->SelectPosition(position); }

// The selected row's band is outlined; when it lies outside the view, the view moves to show
// its start a little in from the left edge.
void FrmMain::RowSelected(size_t position) {
  blockBands_->SetHighlighted(position);
  for (const BlockSpan& span : blockBands_->Spans()) {
    if (span.Position != position || position == 0) continue;
    const int64_t shown = view_.Zoom.SamplesIn(waveView_->width());
    if (span.First >= view_.ViewStart && span.First < view_.ViewStart + shown) return;
    ScrollViewTo(std::max<int64_t>(0, span.First - shown / 10));
    return;
  }
}

}  // namespace morvandell
