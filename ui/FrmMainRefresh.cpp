// The one redraw that follows a session call: what the returned Changes name is brought up to
// date, always in the same order, so no command orders its own refresh steps.
#include <QAction>

#include "editing/scroll_position.h"
#include "ui/FrmMain.h"
#include "ui/SoundImage.h"
#include "ui/widgets/BlockListView.h"
#include "ui/widgets/ShowBlocks.h"

namespace morvandell {

void FrmMain::Refresh(const Changes& changes) {
  // A new length: the scroll bar's step follows it, as after a load.
  if (changes.Length) view_.ScrollRatio = ScrollRatioFor(store_.HighestIndex());
  if (changes.Selection) {
    const std::optional<SampleRange>& selection = session_.Selection();
    view_.SelStart = selection ? static_cast<int32_t>(selection->First) : 0;
    view_.SelEnd = selection ? static_cast<int32_t>(selection->Last) : 0;
  }
  if (changes.Samples || changes.Length) waveView_->SamplesChanged();
  if (changes.Samples || changes.Length || changes.Selection) Refresh_Disp();
  if (changes.Samples || changes.Length) blockBar_->Refresh_Blocs();
  if (changes.Blocks) {
    blockListView_->Fill(session_.Blocks());
    ShowMergeState();
  }
  ShowUndoState();
  ShowTitle();
}

}  // namespace morvandell
