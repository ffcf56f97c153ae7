// Long path and folder of a file name.
#include "audio/paths.h"

#include <filesystem>
#include <system_error>

namespace morvandell {

// The error_code overload of canonical reports a missing or unresolvable path in `error` instead
// of throwing, so a bad path gives an empty string.
std::string LongPathOf(const std::string& path) {
  if (path.empty()) return {};
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::canonical(path, error);
  if (error) return {};
  return canonical.string();
}

std::string FolderOf(const std::string& file_name) {
  if (file_name.empty()) return {};
  // Trimming works on the canonical form. An empty long form makes find_first_not_of return npos,
  // so the result is empty. Example: "/home/a/tape.wav" has its last "/" at 7 and gives "/home/a".
  std::string name = LongPathOf(file_name);
  const auto first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  const auto slash = name.rfind('/');
  if (slash == std::string::npos) return name;
  // A file in the root folder: its folder is the root itself.
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

std::string DialogFolder(const std::string& recording, const std::string& last_folder,
                         const std::string& fallback) {
  // FolderOf is empty both without a recording and when its file no longer resolves, so either
  // case falls back.
  if (const std::string folder = FolderOf(recording); !folder.empty()) return folder;
  return last_folder.empty() ? fallback : last_folder;
}

std::string OfferedName(const std::string& recording, const std::string& extension) {
  if (recording.empty()) return {};
  const std::filesystem::path own = std::filesystem::path(recording).filename();
  const std::string offered = std::filesystem::path(own).replace_extension(extension).string();
  // Example: "game.wav" with ".tzx" offers "game.tzx", but "game.tzx" itself would be the same
  // name, so nothing is offered.
  return offered == own.string() ? std::string() : offered;
}

}  // namespace morvandell
