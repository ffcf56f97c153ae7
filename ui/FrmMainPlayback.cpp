// Listening to the recording: Space plays the selection, or the recording from the first sample
// shown, and stops it again; a line in the view follows the sample being heard, and the view
// turns a page whenever that line would leave it.
#include <QAction>
#include <QLabel>

#include "audio/sample_feed.h"
#include "editing/scroll_position.h"
#include "ui/FrmMain.h"
#include "ui/SoundImage.h"
#include "ui/SoundPlayer.h"

namespace morvandell {

void FrmMain::WirePlayback() {
  player_ = new SoundPlayer(this);
  connect(player_, &SoundPlayer::positionChanged, this, &FrmMain::FollowPlayCursor);
  connect(player_, &SoundPlayer::stopped, waveView_, [this] { waveView_->SetPlayCursor(-1); });
}

void FrmMain::PlayCommand() {
  if (player_->IsPlaying()) {
    player_->Stop();
    return;
  }
  if (IsBusy() || store_.IsEmpty()) return;
  // Why nothing plays (no sound device, say) goes to the status bar: no box to dismiss.
  const QString refused = player_->Play(
      store_.WaveData, PlayRangeOf(store_, view_.SelStart, view_.SelEnd, view_.ViewStart));
  if (!refused.isEmpty()) statusPanel_->setText(refused);
}

// The sample being heard starts the view again once it leaves the view, at any zoom; a command
// that is running keeps the view where it is.
void FrmMain::FollowPlayCursor(int64_t sample) {
  const int64_t shown = view_.Zoom.SamplesIn(waveView_->width());
  const bool outside = sample < view_.ViewStart || sample >= view_.ViewStart + shown;
  if (outside && sample >= 0 && sample <= store_.HighestIndex() && !IsBusy()) {
    ScrollHandlingAt(
        ScrollValueOf(sample, view_.ScrollRatio, ScrollBarMaximumFor(store_.HighestIndex())));
  }
  waveView_->SetPlayCursor(sample);
}

}  // namespace morvandell
