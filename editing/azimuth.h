// "Adjust azimut.(selection)" > "Auto": shifts the selected samples so that the middle between
// their highest and lowest value lies on the silence level 128.
#pragma once

#include "audio/sample_store.h"
#include "common/result.h"
#include "common/sample_range.h"

namespace morvandell {

// The same on `range` (its end held to the last sample) instead of the store's selection.
int AzimuthOffset(const SampleStore& store, SampleRange range);
void Adjust_Azimut(SampleStore& store, SampleRange range);

// The shift Adjust_Azimut would apply: (hi - lo) \ 2 + lo - 128 over the selected samples; 0
// when they are centred already or the selection is inverted.
int AzimuthOffset(const SampleStore& store);

// Shifts samples SelStart to SelEnd (both included) down by (hi - lo) \ 2 + lo - 128, hi and lo
// being their highest and lowest value; a result of 256 stays 255. An inverted selection
// changes nothing; a SelEnd past the last sample is read as the last sample.
void Adjust_Azimut(SampleStore& store);

// The menu command: the undo snapshot, then Adjust_Azimut. The window then redraws the view
// only: no conversion, no block bar.
Status AdjustAzimuthAuto(SampleStore& store);

}  // namespace morvandell
