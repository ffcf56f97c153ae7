// The `edit` operations of the adjust window: linear expansion, band muting and pulse
// rebuilding of a selection, with the window's coefficient, band and end level as arguments.
#pragma once

#include <string_view>

#include "cli/edit_operations.h"

namespace morvandell::cli {

// "A:B:COEFF": the selection as for --cut, and a real ExpandCoeff.
Result<EditArguments> ParseExpansion(std::string_view argument);
// "A:B:LO:HI": the selection and the band's levels 0..255.
Result<EditArguments> ParseMuting(std::string_view argument);
// "A:B:LO:HI:E": the selection, the band and the end level 0..255.
Result<EditArguments> ParseRebuilding(std::string_view argument);

Status ApplyExpansion(const EditArguments& arguments, Session& session);
Status ApplyMuting(const EditArguments& arguments, Session& session);
Status ApplyRebuilding(const EditArguments& arguments, Session& session);

}  // namespace morvandell::cli
