// Texts from outside (file names, tape names, messages that quote them) made harmless for a
// terminal before morvandell-cli prints them.
#pragma once

#include <string>

namespace morvandell::cli {

// `text` with every control character (C0, DEL, and C1 as the UTF-8 pairs C2 80..C2 9F) and
// every byte that is not part of well-formed UTF-8 shown as \xNN, so that nothing printed can
// move the cursor, drive the terminal or garble what follows.
std::string TerminalSafe(const std::string& text);

}  // namespace morvandell::cli
