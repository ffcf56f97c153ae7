// Beep checker settings from text, and its caption.
#include "editing/beep_check_text.h"

#include "common/numbers.h"

namespace morvandell {

std::optional<BeepCheckSettings> ReadBeepCheckSettings(std::optional<int64_t> reset_time,
                                                       std::string_view beeps_zero_text,
                                                       std::string_view beeps_one_text,
                                                       int beep_threshold) {
  // An absent or zero reset time yields no settings, before any box is read.
  if (!reset_time || *reset_time == 0) return std::nullopt;
  // Both boxes are tested before either is read, so one box without a number rejects the whole
  // check.
  for (std::string_view text : {beeps_zero_text, beeps_one_text})
    if (!HasLeadingNumber(text)) return std::nullopt;
  return BeepCheckSettings{*reset_time, LeadingWholeNumber(beeps_zero_text),
                           LeadingWholeNumber(beeps_one_text), beep_threshold};
}

std::string BeepCheckCaption(const BeepCheckResult& result) {
  if (result.passed) return "Beeps Ok.";
  // The beep count comes from the bad burst, and the two trailing spaces belong to the caption.
  return "Error:" + std::to_string(result.beeps) + " Beeps  ";
}

}  // namespace morvandell
