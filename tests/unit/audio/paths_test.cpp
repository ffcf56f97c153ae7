/*
 * Checks the path helpers. LongPathOf resolves a name to its real path, following dots and links,
 * and gives an empty string for a missing file; FolderOf gives that path's folder. DialogFolder
 * picks where a file dialog opens: the recording's folder, else the last folder used, else the
 * given default. OfferedName builds the name a save dialog proposes.
 */
#include "audio/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/sound_files.h"

namespace morvandell {
namespace {

TEST(Paths, LongPathAndFolder) {
  const audio_test::ScratchDir scratch;
  // The expected paths are canonical, so they match even when the temporary folder is reached
  // through a symlink.
  const std::string dir = std::filesystem::canonical(scratch.path()).string();
  audio_test::WriteBytes(dir + "/game.wav", {1});
  std::filesystem::create_directory(dir + "/sub dir");
  audio_test::WriteBytes(dir + "/sub dir/tape.raw", {1});
  // A path through the link resolves to the real "sub dir", and so does its folder.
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
  // A missing file and an empty name give empty strings for both helpers, while the root folder is
  // its own folder.
  for (const auto& c : cases) {
    EXPECT_EQ(LongPathOf(c.name), c.long_path) << c.name;
    EXPECT_EQ(FolderOf(c.name), c.folder) << c.name;
  }
}

// Dialogs open where the recording is, else where the last one went; a save offers the
// recording's name with the new extension, never the recording's own name.
TEST(Paths, DialogFolderAndOfferedName) {
  const audio_test::ScratchDir scratch;
  const std::string dir = std::filesystem::canonical(scratch.path()).string();
  audio_test::WriteBytes(dir + "/game.flac", {1});
  audio_test::WriteBytes(dir + "/tape.wav", {1});
  const struct {
    std::string recording;
    std::string last_folder;
    std::string folder;
  } folders[] = {
      {dir + "/game.flac", "/elsewhere", dir},
      {"", "/elsewhere", "/elsewhere"},
      {"", "", "/home"},
      {dir + "/gone.wav", "", "/home"},  // a recording since removed: its folder is unknown
  };
  // "/home" is the fallback when there is neither an existing recording nor a last folder.
  for (const auto& c : folders)
    EXPECT_EQ(DialogFolder(c.recording, c.last_folder, "/home"), c.folder) << c.recording;

  const struct {
    std::string recording;
    std::string extension;
    std::string offered;
  } names[] = {
      {dir + "/game.flac", ".tzx", "game.tzx"},
      {dir + "/game.flac", ".wav", "game.wav"},
      {dir + "/tape.wav", ".wav", ""},
      {dir + "/tape.wav", ".tap", "tape.tap"},
      {"/x/side A.tape.ogg", ".tzx", "side A.tape.tzx"},
      {"/x/noextension", ".tzx", "noextension.tzx"},
      {"", ".tzx", ""},
  };
  // Only the last extension is replaced, as "side A.tape.ogg" shows. When the new extension equals
  // the old one, the offer is empty rather than the recording's own name.
  for (const auto& c : names)
    EXPECT_EQ(OfferedName(c.recording, c.extension), c.offered) << c.recording;
}

}  // namespace
}  // namespace morvandell
