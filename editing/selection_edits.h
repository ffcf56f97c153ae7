// The edits of the waveform's pop-up menu: "Cut Selection.", "Set to Silence." and "Add a
// Silence.". Each takes the undo snapshot first; when that fails the error is returned and
// nothing else happens. None runs the decoder: the block list stays until the next conversion.
#pragma once

#include <cstdint>
#include <string_view>

#include "audio/sample_store.h"
#include "common/result.h"
#include "common/sample_range.h"

namespace morvandell {

// The edits on a range, without an undo step: the session takes it.
// Removes samples range.First to range.Last - 1 (ends past the recording cut up to its end);
// false when the range is empty or starts before sample 0. No sample stays marked after a cut.
bool CutRange(SampleStore& store, SampleRange range);
// Sets the samples of the range that lie in the recording to silence.
void SilenceRange(SampleStore& store, SampleRange range);
// Inserts the silence SilenceLength gives for `answer` before the sample `at` (held to the
// recording). Returns the samples inserted; errors as AddSilence's.
Result<int64_t> InsertSilence(SampleStore& store, int64_t at, std::string_view answer);

// Removes samples SelStart to SelEnd - 1: the sample at SelEnd moves to SelStart. Returns
// whether it cut: not when an end is not set or SelEnd < SelStart (the snapshot is taken all
// the same). Ends past the recording cut up to its end. After a cut: no sample stays marked,
// ScrollRatio recomputed, SelEnd = SelStart; the window then keeps the join in view
// (JoinViewStart).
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
