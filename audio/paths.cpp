// Long path and folder of a file name.
#include "audio/paths.h"

#include <filesystem>
#include <system_error>

namespace morvandell {

std::string LongPathOf(const std::string& path) {
  if (path.empty()) return {};
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::canonical(path, error);
  if (error) return {};
  return canonical.string();
}

std::string FolderOf(const std::string& file_name) {
  if (file_name.empty()) return {};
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

}  // namespace morvandell
