/*
 * Tests WriteFileAtomically and ReadWholeFile on real files in a scratch folder that each test
 * gets for itself. Each test writes through the function, then checks the result with stat,
 * filesystem queries and ReadWholeFile: the content is replaced whole, permissions, ownership and
 * the user's links are handled as the tests expect, and targets that are not regular files are
 * refused. Failed or cancelled writes must leave the old file, or none, behind. EntriesInFolder is
 * the shared check that no temporary file survives.
 */
#include "common/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace morvandell {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep parallel test processes and successive tests apart;
    // remove_all first clears what an earlier run that crashed left behind.
    folder_ = fs::temp_directory_path() /
              ("atomic_file_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  size_t EntriesInFolder() const {
    // Counts only the folder's direct entries, so tests compare it with the number of entries they
    // made themselves.
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), {}));
  }
  fs::path folder_;
};

TEST_F(AtomicFile, ReplacesTheWholeContentInBothSyncModes) {
  const std::string path = (folder_ / "image.tap").string();
  // The second content is far shorter than the first, so a write that only overwrote the start
  // would leave bytes 3 to 4999 and fail the equality below.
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
  // Mode 0604 is chosen because a write that recreated the file with default permissions would not
  // produce it.
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  fs::create_symlink(real, link);
  // Writing through the link must change the file it points to, and the link must still be a link
  // afterwards, not a regular file put in its place.
  ASSERT_TRUE(WriteFileAtomically(link.string(), std::vector<uint8_t>{9, 9}).ok());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(real.string()).value(), (std::vector<uint8_t>{9, 9}));
  EXPECT_EQ(fs::status(real).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
}

// A FIFO or a device would be replaced by a plain file, a dangling link by a file of its name.
TEST_F(AtomicFile, TargetsThatAreNoRegularFileAreRefusedAndKept) {
  const fs::path fifo = folder_ / "fifo.tap", dangling = folder_ / "dangling.tap";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink(folder_ / "nowhere.tap", dangling);
  for (const fs::path& target : {fifo, dangling}) {
    const Status status = WriteFileAtomically(target.string(), std::vector<uint8_t>{1});
    ASSERT_FALSE(status.ok()) << target;
    // Each refusal must name the path the caller gave.
    EXPECT_NE(status.error().message.find(target.string()), std::string::npos);
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_FALSE(fs::exists(folder_ / "nowhere.tap"));
  // Only the FIFO and the dangling link remain: no temporary file, and no nowhere.tap made through
  // the link.
  EXPECT_EQ(EntriesInFolder(), 2u);
}

TEST_F(AtomicFile, DropsSetuidAndKeepsOwnerAndGroupWherePossible) {
  const fs::path path = folder_ / "tool.bin";
  ASSERT_TRUE(WriteFileAtomically(path.string(), std::vector<uint8_t>{1}).ok());
  const bool root = ::geteuid() == 0;
  // Giving a file to arbitrary ids needs root; without it only the mode is checked.
  if (root) ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
  // 06755 adds setuid and setgid to rwxr-xr-x; after the rewrite the expected 0755 keeps the rwx
  // bits and loses both special bits.
  ASSERT_EQ(::chmod(path.c_str(), 06755), 0);
  ASSERT_TRUE(WriteFileAtomically(path.string(), std::vector<uint8_t>{2}).ok());
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0755u);
  if (root) {
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 8765u);
  }
}

// In a sticky world-writable folder the kernel follows only a link of the user or of the
// folder's owner; another user's link planted there must not redirect the write.
TEST_F(AtomicFile, ALinkOfAnotherUserInASharedFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "making a link of another user needs root";
  const fs::path shared = folder_ / "shared", victim = folder_ / "victim";
  fs::create_directory(shared);
  // 01777 is world-writable with the sticky bit, the folder kind in which the kernel refuses a
  // link owned by someone else.
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  ASSERT_TRUE(WriteFileAtomically(victim.string(), std::vector<uint8_t>{1}).ok());
  const fs::path planted = shared / "planted.tzx", own = shared / "own.tzx";
  fs::create_symlink(victim, planted);
  fs::create_symlink(victim, own);
  // Now planted belongs to uid 4321 while own stays root's: the first write must fail and the
  // second succeed, so the refusal follows the link's owner and not the link itself.
  ASSERT_EQ(::lchown(planted.c_str(), 4321, 4321), 0);
  EXPECT_FALSE(WriteFileAtomically(planted.string(), std::vector<uint8_t>{6}).ok());
  EXPECT_EQ(ReadWholeFile(victim.string()).value(), std::vector<uint8_t>{1});
  EXPECT_TRUE(fs::is_symlink(planted));
  ASSERT_TRUE(WriteFileAtomically(own.string(), std::vector<uint8_t>{7}).ok());
  EXPECT_EQ(ReadWholeFile(victim.string()).value(), std::vector<uint8_t>{7});
}

TEST_F(AtomicFile, FailuresNameThePathAndLeaveNothingBehind) {
  const std::vector<uint8_t> bytes = {1, 2, 3};
  const fs::path directory = folder_ / "a_directory";
  fs::create_directory(directory);
  // A directory and a file in a folder that does not exist: both must fail without creating
  // anything.
  const std::string targets[] = {directory.string(), (folder_ / "missing" / "x.wav").string()};
  for (const std::string& target : targets) {
    const Status status = WriteFileAtomically(target, bytes);
    ASSERT_FALSE(status.ok()) << target;
    EXPECT_NE(status.error().message.find(target), std::string::npos) << status.error().message;
  }
  EXPECT_TRUE(fs::is_directory(directory));
  // Only a_directory remains, so neither failure left a temporary file.
  EXPECT_EQ(EntriesInFolder(), 1u);
  const auto missing = ReadWholeFile((folder_ / "nothing.bin").string());
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().message.find("nothing.bin"), std::string::npos);
}

// A write stopped at any of its reports, the last one after the flush included, leaves the old
// file (or none) and no temporary file; one that runs on reports in order up to 1.
TEST_F(AtomicFile, StoppedWritesLeaveTheOldFileAndNothingElse) {
  const std::string kept = (folder_ / "kept.wav").string(), absent = (folder_ / "new.wav").string();
  // 5u << 20 is 5,242,880 bytes, enough for several progress reports before the final one.
  const std::vector<uint8_t> old_bytes = {9, 9}, bytes(5u << 20, 3);  // five slices of a megabyte
  ASSERT_TRUE(WriteFileAtomically(kept, old_bytes).ok());
  std::vector<double> reports;
  const auto write = [&](const std::string& path, size_t stop_at) {
    reports.clear();
    return WriteFileAtomically(path, bytes, FileSync::Durable, Progress([&](double fraction) {
                                 reports.push_back(fraction);
                                 // Returning false cancels the write: stop_at 1 stops at the first
                                 // report, stop_at 3 at the third.
                                 return reports.size() < stop_at;
                               }));
  };
  // stop_at grows until the write over the old file runs through, which happens only once it
  // exceeds the number of reports; EXPECT_GT then requires more than five of them.
  for (size_t stop_at = 1;; ++stop_at) {
    const Status new_file = write(absent, stop_at);
    const Status over_old = write(kept, stop_at);
    if (over_old.ok()) {
      EXPECT_GT(stop_at, 5u);
      EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
      EXPECT_EQ(reports.back(), 1.0);
      EXPECT_EQ(ReadWholeFile(kept).value(), bytes);
      break;
    }
    SCOPED_TRACE("stopped at report " + std::to_string(stop_at));
    ASSERT_FALSE(new_file.ok());
    EXPECT_EQ(over_old.error().kind, ErrorKind::Cancelled);
    EXPECT_EQ(new_file.error().kind, ErrorKind::Cancelled);
    EXPECT_EQ(ReadWholeFile(kept).value(), old_bytes);
    // A cancelled new file must not appear, and kept.wav must stay the only entry.
    EXPECT_FALSE(fs::exists(absent));
    EXPECT_EQ(EntriesInFolder(), 1u);
  }
}

}  // namespace
}  // namespace morvandell
