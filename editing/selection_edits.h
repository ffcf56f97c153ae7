// The edits of the waveform's pop-up menu: "Cut Selection.", "Set to Silence." and "Add a
// Silence.". Each takes the undo snapshot first; when that fails the error is returned and
// nothing else happens. None runs the decoder: the block list stays until the next conversion.
#pragma once

#include <cstdint>
#include <string_view>

#include "audio/sample_store.h"
#include "common/result.h"

namespace morvandell {

// Removes samples SelStart to SelEnd - 1: the sample at SelEnd moves to SelStart. Returns
// whether it cut: not when an end is not set or SelEnd < SelStart (the snapshot is taken all
// the same). Ends past the recording cut up to its end. After a cut: no sample stays marked,
// ScrollRatio recomputed, SelEnd = SelStart; the window then scrolls with
// CutScrollPosition.
Result<bool> CutSelection(SampleStore& store);

// Sets samples SelStart to SelEnd (both included) to silence; a SelEnd past the last sample is
// brought back to it. An inverted selection changes nothing.
Status SetToSilence(SampleStore& store);

// Inserts the silence SilenceLength gives for `answer` before the sample at SelStart (a SelStart
// past the last sample is brought back to it) and collapses the selection there (SelEnd =
// SelStart), also when nothing is inserted. Returns the samples inserted; an answer refused by
// SilenceLength, or a longer recording that cannot be allocated, is an error and no sample
// changes. After an insertion: no sample stays marked, ScrollRatio recomputed.
Result<int64_t> AddSilence(SampleStore& store, std::string_view answer);

}  // namespace morvandell
