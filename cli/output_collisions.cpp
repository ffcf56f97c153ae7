// Telling whether two names of a run are one file.
#include "cli/output_collisions.h"

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <utility>

namespace morvandell::cli {
namespace {

namespace fs = std::filesystem;

// The path with links and "..", "." resolved as far as it exists: an output not made yet is
// known by this alone.
std::string Spelling(const std::string& path) {
  std::error_code error;
  // Resolves links, ".." and "." along the part of the path that exists and keeps the rest as
  // written. If that fails, only a lexical normalisation is used.
  const fs::path canonical = fs::weakly_canonical(path, error);
  return error ? fs::path(path).lexically_normal().string() : canonical.string();
}

// Block<n>.bin, as --blocks names its files.
bool IsBlockFileName(const std::string& name) {
  constexpr std::string_view kPrefix = "Block";
  constexpr std::string_view kSuffix = ".bin";
  // At least one character must lie between "Block" and ".bin", so "Block.bin" (9 characters) is
  // refused; every character between them must be a digit.
  if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
      !name.ends_with(kSuffix))
    return false;
  for (size_t i = kPrefix.size(); i < name.size() - kSuffix.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

bool IsBlockFileIn(const std::string& blocks_folder, const std::string& spelling) {
  const fs::path path(spelling);
  // Compares the parent folder as text with the blocks folder, which the caller has already
  // resolved with Spelling.
  return path.parent_path().string() == blocks_folder && IsBlockFileName(path.filename().string());
}

// Holds two indexes of the files seen so far: one by resolved spelling, and one by device and
// inode for files that exist.
class SeenFiles {
 public:
  // The file seen before that `file` is, if any.
  const RunFile* Find(const RunFile& file) const {
    // A match by spelling is tried first. Then stat catches another path to an existing file, such
    // as a hard link; a file that does not exist can only match by spelling.
    if (const auto named = by_spelling_.find(Spelling(file.path)); named != by_spelling_.end())
      return &named->second;
    struct stat status {};
    if (::stat(file.path.c_str(), &status) != 0) return nullptr;
    const auto same = by_identity_.find({status.st_dev, status.st_ino});
    return same == by_identity_.end() ? nullptr : &same->second;
  }
  void Add(const RunFile& file) {
    // try_emplace keeps the first file stored under each key, so a clash names the earliest file
    // with that spelling or identity.
    by_spelling_.try_emplace(Spelling(file.path), file);
    struct stat status {};
    if (::stat(file.path.c_str(), &status) == 0)
      by_identity_.try_emplace({status.st_dev, status.st_ino}, file);
  }

 private:
  std::map<std::string, RunFile> by_spelling_;
  std::map<std::pair<dev_t, ino_t>, RunFile> by_identity_;
};

Error SameFile(const RunFile& output, const RunFile& other) {
  return Error{output.role + " '" + output.path + "' would replace " + other.role + " '" +
               other.path + "': an output never replaces an input or another output"};
}

}  // namespace

Status RefuseOverwrites(const std::vector<RunFile>& inputs, const std::vector<RunFile>& outputs,
                        const std::string& blocks_dir) {
  SeenFiles seen;
  // Inputs are added without being checked against each other, so two inputs may name one file.
  // Each output is checked against every input and every earlier output.
  for (const RunFile& input : inputs) seen.Add(input);
  for (const RunFile& output : outputs) {
    if (const RunFile* other = seen.Find(output)) return SameFile(output, *other);
    seen.Add(output);
  }
  if (blocks_dir.empty()) return {};
  const std::string folder = Spelling(blocks_dir);
  // Any input or output named like Block<n>.bin inside the blocks folder would be replaced by a
  // file that --blocks writes. For example, with folder "out", an output "out/Block3.bin" is
  // refused as "out/Block3.bin" of --blocks.
  for (const std::vector<RunFile>* files : {&inputs, &outputs})
    for (const RunFile& file : *files)
      if (IsBlockFileIn(folder, Spelling(file.path)))
        return SameFile({blocks_dir + "/" + fs::path(file.path).filename().string(), "--blocks"},
                        file);
  return {};
}

}  // namespace morvandell::cli
