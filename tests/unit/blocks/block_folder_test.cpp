/*
 * Tests BlockFolder, the per-run temporary directory that holds block files named from entry keys.
 * Covered: where Create puts the folder under TMPDIR and how it reports failure, the removal of
 * the folder and all its contents by the owning object, hand-over of ownership by move, and the
 * cleanup of folders left by ended processes. Also covered: writing, reading and dropping block
 * files, and the rule that one-byte and empty blocks leave no file at all.
 */
#include "blocks/block_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace morvandell {
namespace {

namespace fs = std::filesystem;

// A failed Create is recorded through EXPECT together with its message; the helper still goes on
// to move the value out.
BlockFolder MakeFolder() {
  Result<BlockFolder> folder = BlockFolder::Create();
  EXPECT_TRUE(folder.ok()) << folder.error().message;
  return std::move(folder).value();
}

// Writes one character, creating or truncating the file; the test only needs the file to exist.
void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

// Sets TMPDIR for the life of the object, then puts back what was there.
class ScopedTmpdir {
 public:
  // The old value is read before it is overwritten so that the destructor can restore it.
  explicit ScopedTmpdir(const std::string& value) {
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    ::setenv("TMPDIR", value.c_str(), 1);
  }
  // If TMPDIR was unset before, it is unset again rather than left empty.
  ~ScopedTmpdir() {
    if (old_)
      ::setenv("TMPDIR", old_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }

 private:
  // Empty when TMPDIR was unset at construction.
  std::optional<std::string> old_;
};

TEST(BlockFolder, IsPrivateToTheRunAndRemovedWithItsFiles) {
  const BlockFolder parent = MakeFolder();
  std::string path;
  {
    // Even with a trailing slash the new folder sits directly in parent, as the parent_path check
    // shows.
    const ScopedTmpdir tmpdir(parent.Path() + "/");
    const BlockFolder folder = MakeFolder();
    const BlockFolder other = MakeFolder();
    path = folder.Path();
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(parent.Path()));
    EXPECT_NE(path, other.Path());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // Only the owner may read, write or enter the folder.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    const uint8_t bytes[] = {1, 2, 3};
    ASSERT_TRUE(folder.Write("DTA4", bytes).ok());
    Touch(path + "/notes.txt");
    fs::create_directory(path + "/sub");
    Touch(path + "/sub/inner.bin");
  }
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(fs::exists(parent.Path()));
}

TEST(BlockFolder, CreateReportsAMissingTemporaryFolder) {
  const BlockFolder parent = MakeFolder();
  const ScopedTmpdir tmpdir(parent.Path() + "/missing");
  const Result<BlockFolder> folder = BlockFolder::Create();
  ASSERT_FALSE(folder.ok());
  EXPECT_NE(folder.error().message.find(parent.Path() + "/missing"), std::string::npos);
  // The message carries both the path and the system's error text.
  EXPECT_NE(folder.error().message.find("No such file or directory"), std::string::npos);
}

// The id of a process that has ended and been reaped.
pid_t EndedProcessId() {
  // The child leaves at once through _exit, running none of the parent's exit handlers, and is
  // reaped so that its id belongs to no live process.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A killed run cannot remove its folder; the next run removes it, and only such folders.
TEST(BlockFolder, FoldersOfEndedProcessesAreRemoved) {
  const BlockFolder parent = MakeFolder();
  const ScopedTmpdir tmpdir(parent.Path());
  const std::string prefix = parent.Path() + "/morvandell-blocks-";
  // The name is the prefix, a process id and a suffix. Of these entries, only this one has the
  // prefix and the id of an ended process.
  const std::string ended = prefix + std::to_string(EndedProcessId()) + "-a1b2c3";
  const std::string kept[] = {prefix + std::to_string(::getpid()) + "-d4e5f6",
                              prefix + "x12-a1b2c3", parent.Path() + "/other-1-a1b2c3"};
  for (const std::string& path : kept) fs::create_directory(path);
  fs::create_directory(ended);
  Touch(ended + "/Block0.bin");
  // rfind at position 0 tests for a prefix: the folder's name starts with the prefix and this
  // process's id.
  const BlockFolder mine = MakeFolder();
  EXPECT_EQ(fs::path(mine.Path())
                .filename()
                .string()
                .rfind("morvandell-blocks-" + std::to_string(::getpid()) + "-", 0),
            0u);

  // The ended run's folder goes with its file. The live process's folder, the one with a
  // non-numeric id, the one with another prefix and mine all stay.
  BlockFolder::RemoveAbandoned();
  EXPECT_FALSE(fs::exists(ended));
  for (const std::string& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_TRUE(fs::exists(mine.Path()));
}

TEST(BlockFolder, MoveHandsTheFolderToTheNewOwner) {
  std::optional<BlockFolder> kept;
  std::string path;
  {
    BlockFolder first = MakeFolder();
    path = first.Path();
    kept.emplace(std::move(first));
  }  // the moved-from object removes nothing
  EXPECT_TRUE(fs::exists(path));
  BlockFolder other = MakeFolder();
  const std::string replaced = other.Path();
  // Move assignment first removes the folder the target held, then takes over the moved one.
  other = std::move(*kept);  // the folder `other` held goes away
  EXPECT_FALSE(fs::exists(replaced));
  EXPECT_EQ(other.Path(), path);
  // kept is a moved-from object by now, so its destruction leaves the folder to other.
  kept.reset();
  EXPECT_TRUE(fs::exists(path));
}

TEST(BlockFolder, BlockFilePathFromKey) {
  const BlockFolder folder = MakeFolder();
  const struct {
    const char* key;
    const char* file;
  } cases[] = {{"DTA0", "/Block0.bin"}, {"DTA12", "/Block12.bin"}, {"DTA1", "/Block1.bin"}};
  // The number after "DTA" becomes Block<n>.bin directly inside the folder.
  for (const auto& c : cases) EXPECT_EQ(folder.BlockFilePath(c.key), folder.Path() + c.file);
}

TEST(BlockFolder, WriteReadAndNoFileForOneByteOrNone) {
  const BlockFolder folder = MakeFolder();
  const std::vector<uint8_t> block = {0x00, 0x03, 0x41, 0xFF};
  ASSERT_TRUE(folder.Write("DTA2", block).ok());
  EXPECT_TRUE(folder.Exists("DTA2"));
  Result<std::vector<uint8_t>> read = folder.Read("DTA2");
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value(), block);

  // A shorter block replaces the file whole.
  const std::vector<uint8_t> shorter = {7, 8};
  ASSERT_TRUE(folder.Write("DTA2", shorter).ok());
  EXPECT_EQ(folder.Read("DTA2").value(), shorter);

  // A later one-byte (or empty) block of the same number leaves no stale file behind.
  const uint8_t one[] = {0x42};
  for (std::span<const uint8_t> tiny :
       {std::span<const uint8_t>(one), std::span<const uint8_t>()}) {
    ASSERT_TRUE(folder.Write("DTA2", block).ok());
    // A one-byte or empty write removes the earlier file of that key and writes nothing.
    ASSERT_TRUE(folder.Write("DTA2", tiny).ok());
    EXPECT_FALSE(folder.Exists("DTA2"));
  }
  // Removing a file that does not exist still counts as success.
  EXPECT_TRUE(folder.Write("DTA3", one).ok());  // nothing to remove is no failure
  EXPECT_FALSE(folder.Exists("DTA3"));

  const Result<std::vector<uint8_t>> missing = folder.Read("DTA3");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().message.find(folder.BlockFilePath("DTA3")), std::string::npos);
  // The folder ends empty: DTA2 was removed and DTA3 was never written.
  EXPECT_EQ(fs::directory_iterator(folder.Path()), fs::directory_iterator());
}

TEST(BlockFolder, KillTmpFilesDeletesOnlyBlockFiles) {
  const BlockFolder folder = MakeFolder();
  const uint8_t bytes[] = {1, 2, 3};
  // DTA-1 maps to Block-1.bin, which the cleanup also removes.
  for (const char* key : {"DTA0", "DTA12", "DTA-1"}) ASSERT_TRUE(folder.Write(key, bytes).ok());
  const fs::path root = folder.Path();
  const char* others[] = {"notes.txt",       "Block.bin",  "Blockx.bin",
                          "Block3.bin.keep", "block4.bin", "MyTape.tzx"};
  for (const char* name : others) Touch(root / name);
  fs::create_directory(root / "sub");
  Touch(root / "sub" / "Block5.bin");

  // Only top-level Block<number>.bin files go. Names with other case, no number, a non-numeric
  // part or an extra suffix stay, and so does a block file in a subfolder.
  ASSERT_TRUE(folder.Kill_Tmp_files().ok());
  EXPECT_FALSE(folder.Exists("DTA0"));
  EXPECT_FALSE(folder.Exists("DTA12"));
  EXPECT_FALSE(folder.Exists("DTA-1"));
  for (const char* name : others) EXPECT_TRUE(fs::exists(root / name)) << name;
  EXPECT_TRUE(fs::exists(root / "sub" / "Block5.bin"));
}

}  // namespace
}  // namespace morvandell
