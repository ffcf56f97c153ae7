// Behaviour both tape-image writers share: reading block files and failing writes.
#include "blocks/tape_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "blocks/tap_writer.h"
#include "blocks/tzx_writer.h"
#include "image_writer_fixture.h"

namespace morvandell {
namespace {

namespace fs = std::filesystem;

class TapeImageTest : public ImageWriterTest {
 protected:
  TapeImageTest()
      : list_(ListOf({{"DTA0", "0", {0, 1, 2}}, {"SIL2", "1000", {}}, {"DTA3", "0", {}}})) {}
  std::string BrokenBlockPath() const { return blocks_.BlockFilePath("DTA3"); }

  const BlockList list_;
};

TEST_F(TapeImageTest, EmptyBlockFileIsLeftOutAndAnUnreadableOneIsAnError) {
  std::ofstream{BrokenBlockPath()};  // written by no decoder, but on disk
  ImageReport report;
  const Result<Bytes> empty = ImageBlockOf(blocks_, 3, *list_.At(3), report);
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty.value().empty());
  EXPECT_EQ(report.warnings,
            std::vector<std::string>{"Entry 3 (DTA3): empty block file, left out of the image."});

  fs::remove(BrokenBlockPath());
  fs::create_directory(BrokenBlockPath());
  const Result<Bytes> unreadable = ImageBlockOf(blocks_, 3, *list_.At(3), report);
  ASSERT_FALSE(unreadable.ok());
  EXPECT_NE(unreadable.error().message.find(BrokenBlockPath()), std::string::npos);
}

TEST_F(TapeImageTest, FailedWriteReturnsTheErrorAndLeavesTheOldFile) {
  const Bytes old_image = {'o', 'l', 'd'};
  for (ImageWriter writer : {&Make_TAP, &Make_TZX}) {
    SCOPED_TRACE(writer == &Make_TAP ? "TAP" : "TZX");
    // The target is a directory.
    const std::string folder_target = out_.Path() + "/folder.tzx";
    fs::create_directory(folder_target);
    Result<ImageReport> result = writer(list_, blocks_, folder_target);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.find(folder_target), std::string::npos);
    EXPECT_NE(result.error().message.find("Is a directory"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(folder_target));

    // The target's folder is missing.
    const std::string orphan = out_.Path() + "/missing/game.tap";
    result = writer(list_, blocks_, orphan);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.find(orphan), std::string::npos);
    EXPECT_NE(result.error().message.find("No such file or directory"), std::string::npos);
    EXPECT_FALSE(fs::exists(out_.Path() + "/missing"));

    // A block file cannot be read: the old image stays as it was.
    ASSERT_TRUE(WriteFileAtomically(Target(), old_image).ok());
    fs::create_directory(BrokenBlockPath());
    result = writer(list_, blocks_, Target());
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.find(BrokenBlockPath()), std::string::npos);
    EXPECT_EQ(Written(), old_image);

    fs::remove(folder_target);
    fs::remove(BrokenBlockPath());
    fs::remove(Target());
    EXPECT_TRUE(fs::is_empty(out_.Path()));  // no temporary file left behind
  }
}

}  // namespace
}  // namespace morvandell
