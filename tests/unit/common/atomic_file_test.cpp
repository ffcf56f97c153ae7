#include "common/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

namespace morvandell {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("atomic_file_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  size_t EntriesInFolder() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), {}));
  }
  fs::path folder_;
};

TEST_F(AtomicFile, ReplacesTheWholeContentInBothSyncModes) {
  const std::string path = (folder_ / "image.tap").string();
  const std::vector<uint8_t> first(5000, 7), second = {1, 2, 3};
  ASSERT_TRUE(WriteFileAtomically(path, first).ok());
  ASSERT_TRUE(WriteFileAtomically(path, second, FileSync::Scratch).ok());
  auto read = ReadWholeFile(path);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value(), second);
  EXPECT_EQ(EntriesInFolder(), 1u);  // no temporary file left beside it
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_NE(info.st_mode & S_IRGRP, 0u) << "a saved file gets the usual permissions, not 0600";
}

TEST_F(AtomicFile, KeepsTheOldFilesPermissionsAndTheUsersLink) {
  const fs::path real = folder_ / "real.tzx", link = folder_ / "link.tzx";
  ASSERT_TRUE(WriteFileAtomically(real.string(), std::vector<uint8_t>{1}).ok());
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  fs::create_symlink(real, link);
  ASSERT_TRUE(WriteFileAtomically(link.string(), std::vector<uint8_t>{9, 9}).ok());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(real.string()).value(), (std::vector<uint8_t>{9, 9}));
  EXPECT_EQ(fs::status(real).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
}

TEST_F(AtomicFile, FailuresNameThePathAndLeaveNothingBehind) {
  const std::vector<uint8_t> bytes = {1, 2, 3};
  const fs::path directory = folder_ / "a_directory";
  fs::create_directory(directory);
  const std::string targets[] = {directory.string(), (folder_ / "missing" / "x.wav").string()};
  for (const std::string& target : targets) {
    const Status status = WriteFileAtomically(target, bytes);
    ASSERT_FALSE(status.ok()) << target;
    EXPECT_NE(status.error().message.find(target), std::string::npos) << status.error().message;
  }
  EXPECT_TRUE(fs::is_directory(directory));
  EXPECT_EQ(EntriesInFolder(), 1u);
  const auto missing = ReadWholeFile((folder_ / "nothing.bin").string());
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().message.find("nothing.bin"), std::string::npos);
}

}  // namespace
}  // namespace morvandell
