// What the main window knows about the waveform view's position: the first sample shown, the
// zoom and the sample under the last right-click. The window owns one; the view reads and
// writes it.
#pragma once

#include <cstdint>

#include "editing/view_zoom.h"

namespace morvandell {

struct ViewState {
  int32_t ViewStart = 0;    // index of the first sample shown in the waveform view
  int32_t ClickSample = 0;  // sample under the last right-click in the view (1 instead of 0)
  ViewZoom Zoom;            // 2 pixels per sample at the start
};

}  // namespace morvandell
