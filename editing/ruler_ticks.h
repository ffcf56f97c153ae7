// The ticks of the time ruler over the waveform view: a labelled tick at every whole step of
// time, the step chosen by the zoom so that labels keep a readable distance apart, and smaller
// unlabelled ticks between them.
#pragma once

#include <cstdint>
#include <vector>

#include "editing/view_zoom.h"

namespace morvandell {

struct RulerTick {
  int64_t Column = 0;  // pixel column of the first sample at or after the tick's time
  int64_t Ms = 0;      // the tick's time from the recording's start
  bool Labelled = false;
};

// The shortest step, in milliseconds, between labelled ticks that keeps them at least
// `minPixels` columns apart at `zoom` (the longest step there is when none does).
int64_t RulerStepMs(const ViewZoom& zoom, int32_t rate, int minPixels);

// Every tick inside a view `width` columns wide starting at `viewStart`, left to right; none
// when the rate is not positive.
std::vector<RulerTick> RulerTicks(int64_t viewStart, const ViewZoom& zoom, int width, int32_t rate,
                                  int minPixels);

}  // namespace morvandell
