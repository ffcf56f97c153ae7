// Finding the recordings of a batch and naming their images.
#include "cli/batch_inputs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

namespace morvandell::cli {
namespace {

namespace fs = std::filesystem;

bool IsRecordingName(const fs::path& path) {
  if (path.filename().string().starts_with(".")) return false;  // hidden and temporary files
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static constexpr const char* kRecordingExtensions[] = {".wav",  ".wave", ".flac", ".aif", ".aiff",
                                                         ".aifc", ".ogg",  ".oga",  ".raw"};
  return std::ranges::find(kRecordingExtensions, extension) != std::end(kRecordingExtensions);
}

// `relative` (a recording's path under its folder, or its bare name) in the output folder.
std::string OutputPath(const fs::path& out_dir, fs::path relative, ImageFormat format) {
  relative.replace_extension(format == ImageFormat::Tap   ? ".tap"
                             : format == ImageFormat::Cdt ? ".cdt"
                                                          : ".tzx");
  return (out_dir / relative).lexically_normal().string();
}

// The folder as an item of its own: it is reported, the rest of the batch goes on.
BatchItem UnsearchableFolder(const fs::path& folder, const std::error_code& error) {
  return {folder.string(), "",
          "cannot search the folder " + folder.string() + ": " + error.message()};
}

// Whether the walk can go into the folder it stands on; a subfolder that cannot be opened is
// listed as an item of its own and not entered.
bool CanEnter(const fs::recursive_directory_iterator& walk, std::vector<BatchItem>& refused) {
  std::error_code ignored;
  if (walk->is_symlink(ignored) || !walk->is_directory(ignored)) return true;
  std::error_code error;
  fs::directory_iterator probe(walk->path(), error);
  if (!error) return true;
  refused.push_back(UnsearchableFolder(walk->path(), error));
  return false;
}

void AddFolder(const fs::path& folder, const fs::path& out_dir, ImageFormat format,
               std::vector<BatchItem>& items) {
  std::vector<fs::path> found;
  std::vector<BatchItem> refused;
  std::error_code error;
  fs::recursive_directory_iterator walk(folder, error), end;
  for (; !error && walk != end; walk.increment(error)) {
    std::error_code ignored;
    if (!CanEnter(walk, refused))
      walk.disable_recursion_pending();
    else if (walk->is_regular_file(ignored) && IsRecordingName(walk->path()))
      found.push_back(*walk);
  }
  if (error) refused.push_back(UnsearchableFolder(folder, error));
  std::ranges::sort(found);
  for (const fs::path& path : found)
    items.push_back(
        {path.string(), OutputPath(out_dir, path.lexically_relative(folder), format), {}});
  for (BatchItem& item : refused) items.push_back(std::move(item));
}

}  // namespace

Result<std::vector<BatchItem>> ListBatchItems(const std::vector<std::string>& inputs,
                                              const std::string& out_dir, ImageFormat format) {
  std::vector<BatchItem> listed;
  for (const std::string& input : inputs) {
    std::error_code ignored;
    if (fs::is_directory(input, ignored)) {
      AddFolder(input, out_dir, format, listed);
    } else {
      listed.push_back({input, OutputPath(out_dir, fs::path(input).filename(), format), {}});
    }
  }
  std::vector<BatchItem> items;
  std::map<std::string, std::pair<std::string, std::string>>
      input_of_output;  // canonical, as named
  for (BatchItem& item : listed) {
    if (!item.unsearchable.empty()) {
      items.push_back(std::move(item));
      continue;
    }
    std::error_code error;
    std::string same_file = fs::weakly_canonical(item.input, error).string();
    if (error) same_file = item.input;
    const auto [taken, added] = input_of_output.try_emplace(item.output, same_file, item.input);
    if (added) {
      items.push_back(std::move(item));
    } else if (taken->second.first != same_file) {
      return Error{"'" + taken->second.second + "' and '" + item.input +
                   "' would both be written to '" + item.output + "'"};
    }
  }
  return items;
}

bool OutputIsCurrent(const BatchItem& item) {
  std::error_code error;
  const auto output_time = fs::last_write_time(item.output, error);
  if (error) return false;
  const auto input_time = fs::last_write_time(item.input, error);
  return !error && output_time > input_time;
}

}  // namespace morvandell::cli
