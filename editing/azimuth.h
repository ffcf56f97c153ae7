// "Adjust azimut.(selection)" > "Auto": shifts the selected samples so that the middle between
// their highest and lowest value lies on the silence level 128.
#pragma once

#include "audio/sample_store.h"
#include "common/sample_range.h"

namespace morvandell {

// The shift Adjust_Azimut applies: (hi - lo) \ 2 + lo - 128 over the samples of `range` (its
// end held to the last sample), hi and lo being their highest and lowest value; 0 when they are
// centred already or the range is empty.
int AzimuthOffset(const SampleStore& store, SampleRange range);

// Shifts the samples of `range` down by AzimuthOffset; a result of 256 stays 255. No undo step:
// the session takes it.
void Adjust_Azimut(SampleStore& store, SampleRange range);

}  // namespace morvandell
