// What the adjust window asks of the window that opens it: whether a command runs, the panel
// that guards a command, and the redraws and scrolling that follow its edits.
#pragma once

#include <cstdint>

#include "session/session.h"

namespace morvandell {

class WaitPanel;

class AdjustHost {
 public:
  virtual ~AdjustHost() = default;

  // True while a command runs: the adjust window's buttons do nothing then.
  virtual bool IsBusy() const = 0;
  // The "Please wait ..." panel that guards every long command.
  virtual WaitPanel& Wait() const = 0;
  // A session call of the adjust window changed what `changes` names: the main window redraws it.
  virtual void SamplesChanged(const Changes& changes) = 0;
  // The samples or the error marks changed: the waveform and the block bar are redrawn.
  virtual void MarksChanged() = 0;
  // Brings `sample` (at least sample 1) to the waveform view's left edge, when the view's
  // scroll bar reaches it, and redraws the view.
  virtual void BringIntoView(int64_t sample) = 0;
  // The recording's silence level, as the threshold box holds it.
  virtual int32_t SilenceLevel() const = 0;
};

}  // namespace morvandell
