// Behaviour both tape-image writers share: a block that is there but cannot be read.
#include "blocks/tape_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "blocks/block_folder.h"
#include "blocks/cdt_writer.h"
#include "blocks/tap_writer.h"
#include "blocks/tzx_writer.h"
#include "tests/support/block_map.h"

namespace morvandell {
namespace {

using namespace block_test;

// An unreadable block is an error that names it, not an entry left out: the image would lack a
// block the list shows as decoded.
TEST(TapeImage, AnUnreadableBlockIsAnErrorNotALeftOutEntry) {
  Tape tape = TapeOf({Data("DTA0", Bytes{0, 1, 2}), Silence("SIL2", 1000), Data("DTA3", {})});
  tape.blocks.broken.insert("DTA3");
  for (auto* make : {&Make_TAP, &Make_TZX}) {
    SCOPED_TRACE(make == &Make_TAP ? "TAP" : "TZX");
    const Result<TapeImage> image = make(tape.list, tape.blocks);
    ASSERT_FALSE(image.ok());
    EXPECT_NE(image.error().message.find("DTA3"), std::string::npos) << image.error().message;
  }

  // The same from the block folder: something at a block file's path that is no file.
  const BlockFolder folder = BlockFolder::Create().value();
  ASSERT_TRUE(folder.Write("DTA0", Bytes{0, 1, 2}).ok());
  std::filesystem::create_directory(folder.BlockFilePath("DTA3"));
  const Result<TapeImage> image = Make_TZX(tape.list, folder);
  ASSERT_FALSE(image.ok());
  EXPECT_NE(image.error().message.find(folder.BlockFilePath("DTA3")), std::string::npos);
}

// An image with no data block is refused whatever the list holds besides (silences, entries never
// decoded, blocks left out); a single data block makes it worth saving.
TEST(TapeImage, AnImageWithoutADataBlockIsRefused) {
  const struct {
    Tape tape;
    bool refused;
  } cases[] = {
      {TapeOf({}), true},
      {TapeOf({Silence("SIL0", 1000), Data("DTA1", std::nullopt), Data("DTA2", Bytes{})}), true},
      {TapeOf({Data("DTA0", Bytes(65536, 1))}), true},
      {TapeOf({Data("DTA0", std::nullopt), Data("DTA1", Bytes{7})}), false},
  };
  for (const auto& c : cases) {
    for (auto* make : {&Make_TAP, &Make_TZX, &Make_CDT}) {
      const Result<TapeImage> image = make(c.tape.list, c.tape.blocks);
      ASSERT_TRUE(image.ok()) << image.error().message;
      const Status worth_saving = RefuseEmptyImage(image.value());
      EXPECT_EQ(worth_saving.ok(), !c.refused) << c.tape.list.size() << " entries";
      if (c.refused)
        EXPECT_NE(worth_saving.error().message.find("Nothing to save"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace morvandell
