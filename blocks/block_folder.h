// The private folder that holds the bytes of every decoded block, one file per data entry
// ("Block" + block number + ".bin"). Made for each run (mode 0700), removed with this object.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace morvandell {

class BlockFolder {
 public:
  // Makes a new private folder under the system's temporary directory.
  static Result<BlockFolder> Create();
  BlockFolder(BlockFolder&&) noexcept;
  BlockFolder& operator=(BlockFolder&&) noexcept;
  ~BlockFolder();  // removes the block files and the folder

  const std::string& Path() const { return path_; }
  // Path of the block file of a data key (DTA12 -> <folder>/Block12.bin).
  std::string BlockFilePath(std::string_view key) const;
  // Writes a block's bytes; a block of a single byte (or none) gets no file.
  Status Write(std::string_view key, std::span<const uint8_t> bytes) const;
  // Reads a block file; an error when there is none.
  Result<std::vector<uint8_t>> Read(std::string_view key) const;
  bool Exists(std::string_view key) const;
  // Deletes every block file of this folder, nothing else.
  Status Kill_Tmp_files() const;

 private:
  explicit BlockFolder(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

}  // namespace morvandell
