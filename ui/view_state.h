// What the main window knows about the waveform view: the first sample shown, the zoom, the
// scroll bar's step, the sample under the last right-click and the selection's two ends as the
// user sets them one at a time. The window owns one; the view reads and writes it. The session
// holds the selection once both ends are set and in order.
#pragma once

#include <cstdint>

#include "editing/view_zoom.h"

namespace morvandell {

struct ViewState {
  int32_t ViewStart = 0;    // index of the first sample shown in the waveform view
  int32_t ClickSample = 0;  // sample under the last right-click in the view (1 instead of 0)
  ViewZoom Zoom;            // 2 pixels per sample at the start
  double ScrollRatio = 0;   // samples per step of the horizontal scroll bar
  int32_t SelStart = 0;     // the selection's first sample; 0 = not set
  int32_t SelEnd = 0;       // its last sample (may lie before SelStart); 0 = not set
};

}  // namespace morvandell
