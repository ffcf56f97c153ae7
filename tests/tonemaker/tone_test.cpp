// The tone's samples and its RAW file: replaced whole, the same on every run, and nothing left
// behind when it cannot be written.
#include "tone.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tone_file.h"

namespace tonemaker {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes. A file that cannot be opened gives an empty vector, because both
// iterators are already at the end.
std::vector<uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets its own folder under the system temp directory, named after the process id and
// the test, so tests and parallel runs never share files.
class ToneFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("tone_file_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left under the same name before the test starts.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    file_ = folder_ / kToneFileName;
  }
  void TearDown() override {
    // Write permission is restored first, because the read-only test leaves the folder without it
    // and remove_all could not delete the entries otherwise.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }
  std::vector<fs::path> Entries() const {
    return {fs::directory_iterator(folder_), fs::directory_iterator()};
  }
  fs::path folder_, file_;
};

TEST(Tone, SamplesFollowTheSineOfFourHundredHertz) {
  const ToneSamples tone = MakeTone();
  // The first 17 samples climb from 128 to the crest of 177 at indices 13 to 15, then start to
  // fall.
  const std::vector<uint8_t> first(tone.begin(), tone.begin() + 17);
  const std::vector<uint8_t> last(tone.end() - 10, tone.end());
  EXPECT_EQ(first, (std::vector<uint8_t>{128, 133, 139, 144, 150, 154, 159, 163, 167, 170, 173, 175,
                                         176, 177, 177, 177, 176}));
  EXPECT_EQ(last, (std::vector<uint8_t>{138, 133, 127, 121, 116, 110, 105, 100, 96, 91}));
  EXPECT_EQ(*std::min_element(tone.begin(), tone.end()), 78);
  EXPECT_EQ(*std::max_element(tone.begin(), tone.end()), 177);
}

TEST_F(ToneFile, IsExactlyTheToneEvenOverALongerFileAndTheSameOnEveryRun) {
  const ToneSamples tone = MakeTone();
  // A 5000-byte older file checks that replacing it leaves no tail beyond the 201 tone bytes.
  std::ofstream(file_, std::ios::binary) << std::string(5000, 'x');
  ASSERT_EQ(ReplaceFile(file_, tone), std::nullopt);
  const std::vector<uint8_t> first_run = ReadBytes(file_);
  ASSERT_EQ(first_run.size(), 201u);
  EXPECT_EQ(first_run[0], 128);
  EXPECT_EQ(first_run[13], 177);
  EXPECT_TRUE(std::equal(tone.begin(), tone.end(), first_run.begin()));

  // A second run must produce a byte-identical file.
  ASSERT_EQ(ReplaceFile(file_, MakeTone()), std::nullopt);
  EXPECT_EQ(ReadBytes(file_), first_run);
  EXPECT_EQ(Entries(), std::vector<fs::path>{file_}) << "no temporary file is left beside it";
  EXPECT_NE(fs::status(file_).permissions() & fs::perms::group_read, fs::perms::none)
      << "the file gets the usual permissions, not those of a private temporary file";
}

TEST_F(ToneFile, ReadOnlyFolderGivesTheReasonAndLeavesTheOldFile) {
  std::ofstream(file_, std::ios::binary) << "old";
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  // Root, or a user with the matching capability, can still write to the folder; the test then has
  // nothing to show and skips.
  if (::access(folder_.c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write anywhere";
  const auto failure = ReplaceFile(file_, MakeTone());
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find(file_.string()), std::string::npos) << *failure;
  EXPECT_NE(failure->find("Permission denied"), std::string::npos) << *failure;
  EXPECT_EQ(Entries(), std::vector<fs::path>{file_});
  EXPECT_EQ(ReadBytes(file_), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

TEST_F(ToneFile, OtherFailuresNameTheFileAndTheReasonAndLeaveNothing) {
  struct Case {
    fs::path file;
    const char* reason;
  };
  fs::create_directory(file_);  // a folder of the file's name stands in the way
  // The first path is blocked by the directory; the second has a parent folder that does not
  // exist.
  const Case cases[] = {{file_, "Is a directory"},
                        {folder_ / "missing" / kToneFileName, "No such file or directory"}};
  for (const Case& c : cases) {
    const auto failure = ReplaceFile(c.file, MakeTone());
    ASSERT_TRUE(failure.has_value()) << c.file;
    EXPECT_NE(failure->find(c.file.string()), std::string::npos) << *failure;
    EXPECT_NE(failure->find(c.reason), std::string::npos) << *failure;
  }
  // After both failures only the blocking directory remains, and it is still empty.
  EXPECT_EQ(Entries(), std::vector<fs::path>{file_});
  EXPECT_TRUE(fs::is_empty(file_));
}

}  // namespace
}  // namespace tonemaker
