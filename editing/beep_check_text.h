// The texts around the beep checker: reading its settings from the adjust window's boxes and
// the caption a check leaves on its button.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editing/beep_checker.h"

namespace morvandell {

// The settings of a check: the reset time the gap measurement shows and the two beep counts
// read from their boxes. Nothing to do (the buttons do nothing and keep their captions) when
// there is no reset time, as during a gap measurement, when it is 0, or when a box does not
// hold a number.
std::optional<BeepCheckSettings> ReadBeepCheckSettings(std::optional<int64_t> reset_time,
                                                       std::string_view beeps_zero_text,
                                                       std::string_view beeps_one_text,
                                                       int beep_threshold);

// "Beeps Ok." for a check that passed, "Error:8 Beeps  " for a bad burst of 8 beeps.
std::string BeepCheckCaption(const BeepCheckResult& result);

}  // namespace morvandell
