// Path helpers of the file dialogs and the load and save commands.
#pragma once

#include <string>

namespace morvandell {

// The canonical absolute form of an existing path (links and "." / ".." resolved); empty when
// the path does not exist or cannot be resolved.
std::string LongPathOf(const std::string& path);

// The folder of a file name: empty for an empty name; otherwise the text before the last "/"
// of the name's LongPathOf form with surrounding spaces removed ("/" for a file in the root).
// A name whose long form is empty gives an empty result; one with no "/" is returned whole.
std::string FolderOf(const std::string& file_name);

}  // namespace morvandell
