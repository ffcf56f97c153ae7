// The `edit` operations on a stretch of samples or a point: cut, silence, inserted silence and
// azimuth. Each sets the selection as the window's pop-up menu would, then runs the core command.
#pragma once

#include <string_view>

#include "cli/edit_operations.h"

namespace morvandell::cli {

// "A:B", 1 <= A <= B: the selection SelStart A, SelEnd B.
Result<EditArguments> ParseSelection(std::string_view argument);
// "AT:MS", AT >= 1: SelStart AT, and MS the answer to "Add a Silence.".
Result<EditArguments> ParseInsertion(std::string_view argument);

// Sets the selection to A..B as the window's selection commands leave it; refused when B lies
// past the last sample.
Status Select(const EditArguments& arguments, SampleStore& store);

Status ApplyCut(const EditArguments& arguments, SampleStore& store);
Status ApplySilence(const EditArguments& arguments, SampleStore& store);
Status ApplyInsertSilence(const EditArguments& arguments, SampleStore& store);
Status ApplyAzimuth(const EditArguments& arguments, SampleStore& store);

}  // namespace morvandell::cli
