// The length of silence "Add a Silence." inserts for the user's answer in milliseconds.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/result.h"

namespace morvandell {

// Samples of silence for `answer` milliseconds at 22050 samples per second: 22050 x answer,
// rounded half to even, integer-divided by 1000 ("1000" -> 22050, "1.5" -> 33). An answer whose
// leading number is below 1 (empty, cancelled, letters, "0.5") gives 0: nothing is inserted.
// Refused with an error saying why: an answer that is not a plain number as a whole ("12abc",
// "1e3"), and one that would take a recording of `current_samples` past the most samples a
// recording may hold.
Result<int64_t> SilenceLength(std::string_view answer, int64_t current_samples);

}  // namespace morvandell
