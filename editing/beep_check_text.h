// The texts around the beep checker: reading its settings from the adjust window's boxes and
// the caption a check leaves on its button, shared by the window and the command line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editing/beep_checker.h"

namespace morvandell {

// Reads the reset time from the gap button's caption and the two beep counts from their boxes.
// Nothing to do (the buttons do nothing and keep their captions) when a text is not a number,
// as during a gap measurement ("?S?", "?E?"), or when the reset time is 0.
std::optional<BeepCheckSettings> ReadBeepCheckSettings(std::string_view reset_caption,
                                                       std::string_view beeps_zero_text,
                                                       std::string_view beeps_one_text,
                                                       int beep_threshold);

// "Beeps Ok." for a check that passed, "Error:8 Beeps  " for a bad burst of 8 beeps.
std::string BeepCheckCaption(const BeepCheckResult& result);

}  // namespace morvandell
