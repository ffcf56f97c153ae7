// Listening to the recording: Space plays the selection, or the recording from the first sample
// shown, and stops it again; a line in the view follows the sample being heard.
#include <QAction>
#include <QLabel>

#include "audio/sample_feed.h"
#include "ui/FrmMain.h"
#include "ui/SoundImage.h"
#include "ui/SoundPlayer.h"

namespace morvandell {

void FrmMain::WirePlayback() {
  player_ = new SoundPlayer(this);
  connect(player_, &SoundPlayer::positionChanged, waveView_, &SoundImage::SetPlayCursor);
  connect(player_, &SoundPlayer::stopped, waveView_, [this] { waveView_->SetPlayCursor(-1); });
}

void FrmMain::PlayCommand() {
  if (player_->IsPlaying()) {
    player_->Stop();
    return;
  }
  if (IsBusy() || store_.IsEmpty()) return;
  // Why nothing plays (no sound device, say) goes to the status bar: no box to dismiss.
  const QString refused = player_->Play(store_.WaveData, PlayRangeOf(store_, view_.ViewStart));
  if (!refused.isEmpty()) statusPanel_->setText(refused);
}

}  // namespace morvandell
