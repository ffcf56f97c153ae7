#include "audio/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/sound_files.h"

namespace morvandell {
namespace {

TEST(Paths, LongPathAndFolder) {
  const audio_test::ScratchDir scratch;
  const std::string dir = std::filesystem::canonical(scratch.path()).string();
  audio_test::WriteBytes(dir + "/game.wav", {1});
  std::filesystem::create_directory(dir + "/sub dir");
  audio_test::WriteBytes(dir + "/sub dir/tape.raw", {1});
  std::filesystem::create_symlink(dir + "/sub dir", dir + "/link");

  const struct {
    std::string name;
    std::string long_path;
    std::string folder;
  } cases[] = {
      {dir + "/game.wav", dir + "/game.wav", dir},
      {dir + "/./sub dir/../game.wav", dir + "/game.wav", dir},
      {dir + "/link/tape.raw", dir + "/sub dir/tape.raw", dir + "/sub dir"},
      {dir + "/sub dir", dir + "/sub dir", dir},
      {dir + "/missing.wav", "", ""},
      {"", "", ""},
      {"/", "/", "/"},
      {"/etc", "/etc", "/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LongPathOf(c.name), c.long_path) << c.name;
    EXPECT_EQ(FolderOf(c.name), c.folder) << c.name;
  }
}

}  // namespace
}  // namespace morvandell
