// The search behind "Go to this harmonic...": selects the first pulse whose surface is near a
// given value.
#pragma once

#include <cstdint>

#include "audio/sample_store.h"

namespace morvandell {

inline constexpr int32_t kGoToTolerance = 100;  // a pulse matches within 100 of the target

// Where the search left the selection's ends.
struct GoToResult {
  bool Found = false;
  int64_t SelStart = 0;
  int64_t SelEnd = 0;
};

// Walks the recording pulse by pulse, a pulse being a run of samples at or above `threshold`
// (the Azimut box) and its surface the sum of their values. Every pulse sets SelStart to its
// first sample and SelEnd to the first sample of the next pulse; the search stops at the first
// pulse whose surface is below 10000 and within 100 of `target`, and says whether it found
// one. A match at sample 0 leaves SelStart 0. Without a match SelEnd ends one past the last
// sample. The window then shows the highlight when found, turns the selection group on while
// SelEnd > 0, and scrolls to ScrollValueOf(SelStart).
GoToResult Go_to(const SampleStore& store, int32_t target, int32_t threshold);

}  // namespace morvandell
