// The `edit` operations on a stretch of samples or a point: cut, silence, inserted silence and
// azimuth, each one session edit.
#pragma once

#include <string_view>

#include "cli/edit_operations.h"

namespace morvandell::cli {

// "A:B", 1 <= A <= B: the selection SelStart A, SelEnd B.
Result<EditArguments> ParseSelection(std::string_view argument);
// "AT:MS", AT >= 1: SelStart AT, and MS the answer to "Add a Silence.".
Result<EditArguments> ParseInsertion(std::string_view argument);

Status ApplyCut(const EditArguments& arguments, Session& session);
Status ApplySilence(const EditArguments& arguments, Session& session);
Status ApplyInsertSilence(const EditArguments& arguments, Session& session);
Status ApplyAzimuth(const EditArguments& arguments, Session& session);

}  // namespace morvandell::cli
