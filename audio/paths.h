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

// The folder a file dialog opens in: that of the loaded recording (`recording`, its full path,
// empty when none is loaded), else the last folder a dialog used, else `fallback`.
std::string DialogFolder(const std::string& recording, const std::string& last_folder,
                         const std::string& fallback);

// The name a save dialog offers: the recording's file name with `extension` (".tzx") in place
// of its own. Empty without a recording, and where the name would be the recording's own, so
// that accepting the dialog never writes over the recording.
std::string OfferedName(const std::string& recording, const std::string& extension);

}  // namespace morvandell
