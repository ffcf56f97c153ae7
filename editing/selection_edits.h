// The edits of the waveform's pop-up menu: "Cut Selection.", "Set to Silence." and "Add a
// Silence.", on a range of samples. The session takes the undo step before each. None runs the
// decoder: the block list stays until the next conversion.
#pragma once

#include <cstdint>
#include <string_view>

#include "audio/sample_store.h"
#include "common/result.h"
#include "common/sample_range.h"

namespace morvandell {

// Removes samples range.First to range.Last - 1 (ends past the recording cut up to its end);
// false when the range is empty or starts before sample 0. No sample stays marked after a cut.
bool CutRange(SampleStore& store, SampleRange range);
// Sets the samples of the range that lie in the recording to silence.
void SilenceRange(SampleStore& store, SampleRange range);
// Inserts the silence SilenceLength gives for `answer` before the sample `at` (held to the
// recording). Returns the samples inserted (0 for a length under one sample); an answer refused
// by SilenceLength, or a longer recording that cannot be allocated, is an error and no sample
// changes. No sample stays marked after an insertion.
Result<int64_t> InsertSilence(SampleStore& store, int64_t at, std::string_view answer);

}  // namespace morvandell
