// The block list edits of morvandell-cli decode, run through the session as the window's list
// commands are.
#pragma once

#include <vector>

#include "cli/decode_options.h"
#include "common/result.h"
#include "session/session.h"

namespace morvandell::cli {

// Applies the edits in order. An edit naming a key that is not in the list (or a pause for a
// data entry, an invert for a silence) stops with an error naming it; the edits before it stay.
Status ApplyListEdits(const std::vector<ListEdit>& edits, Session& session);

}  // namespace morvandell::cli
