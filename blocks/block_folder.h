// The private folder that holds the bytes of every decoded block, one file per data entry
// ("Block" + block number + ".bin"). Made for each run (mode 0700), removed with this object.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "blocks/block_source.h"
#include "common/result.h"

namespace morvandell {

class BlockFolder final : public BlockSource {
 public:
  // Makes a new private folder under $TMPDIR, or /tmp when it is not set, named
  // "morvandell-blocks-<process id>-XXXXXX".
  static Result<BlockFolder> Create();
  // Removes the block folders of this user that a process left behind when it was killed: those
  // whose process id names no running process. Best effort, nothing is reported.
  static void RemoveAbandoned();
  // The folder Create makes its folders in, and how the names of this process's folders begin
  // ("morvandell-blocks-<process id>-"): a signal handler removes them all by these.
  static std::string Root();
  static std::string NamePrefixOfThisProcess();
  BlockFolder(BlockFolder&&) noexcept;
  BlockFolder& operator=(BlockFolder&&) noexcept;
  BlockFolder(const BlockFolder&) = delete;
  BlockFolder& operator=(const BlockFolder&) = delete;
  ~BlockFolder();  // removes the folder with everything in it

  const std::string& Path() const { return path_; }
  // Path of the block file of a data key (DTA12 -> <folder>/Block12.bin).
  std::string BlockFilePath(std::string_view key) const;
  // Replaces a block's file with its bytes, atomically. A block of a single byte (or none) gets
  // no file: an older file of that block number is removed, so no stale bytes remain.
  Status Write(std::string_view key, std::span<const uint8_t> bytes) const;
  // Reads a block file; an error when there is none.
  Result<std::vector<uint8_t>> Read(std::string_view key) const override;
  // Whether anything stands at the block file's path; Read tells whether it can be read.
  bool Exists(std::string_view key) const override;
  // Deletes every block file of this folder, nothing else. Goes on past a file that cannot be
  // deleted and returns the first failure.
  Status Kill_Tmp_files() const;

 private:
  explicit BlockFolder(std::string path) : path_(std::move(path)) {}
  std::string path_;  // empty once moved from
};

}  // namespace morvandell
