/*
 * Checks Save_Wav and WavSaveName against files in a scratch directory from
 * audio_test::ScratchDir. Save_Wav's output is compared byte for byte with a known file and
 * checked for replacing a longer file whole. It is then made to fail twice, once on a directory
 * and once under a file size limit: each time the old content must survive and the error must name
 * the target.
 */
#include "audio/wav_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "tests/support/sound_files.h"

namespace morvandell {
namespace {

TEST(WavWriter, GoldenBytes) {
  const audio_test::ScratchDir dir;
  ASSERT_TRUE(Save_Wav(std::vector<uint8_t>{0, 128, 255}, dir / "three.wav"));
  const std::vector<uint8_t> expected = {'R',  'I',  'F', 'F', 39,   0,    0, 0, 'W', 'A', 'V', 'E',
                                         'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,   0,
                                         0x22, 0x56, 0,   0,   0x22, 0x56, 0, 0, 1,   0,   8,   0,
                                         'd',  'a',  't', 'a', 3,    0,    0, 0, 0,   128, 255};
  EXPECT_EQ(audio_test::ReadBytes(dir / "three.wav"), expected);

  // Replacing an existing, longer file leaves nothing of it behind.
  ASSERT_TRUE(Save_Wav(std::vector<uint8_t>{7}, dir / "three.wav"));
  // 45 is the 44-byte header plus the one sample, so any bytes left over from the 47-byte file
  // written above would show up here.
  EXPECT_EQ(audio_test::ReadBytes(dir / "three.wav").size(), 45u);
}

TEST(WavWriter, SaveNameRule) {
  const struct {
    const char* chosen;
    const char* saved;
  } cases[] = {{"game", "game.wav"},         {"Game.WAV", "Game.WAV"},
               {"my.wave", "my.wave"},       {"a.Wav.bak", "a.Wav.bak"},
               {"tape.raw", "tape.raw.wav"}, {"/tmp/x.wa", "/tmp/x.wa.wav"}};
  // Taken together, the cases show that a name holding ".wav" anywhere, in any letter case, is
  // kept as chosen, and any other name gets ".wav" appended.
  for (const auto& c : cases) EXPECT_EQ(WavSaveName(c.chosen), c.saved) << c.chosen;
}

TEST(WavWriter, FailedWriteKeepsTheOldFileAndSaysWhy) {
  const audio_test::ScratchDir dir;
  // The target is a folder.
  std::filesystem::create_directory(dir / "folder.wav");
  // The folder is not empty, so this file's survival shows that the save neither removed nor
  // replaced the directory.
  audio_test::WriteBytes(dir / "folder.wav/inside", {9});
  Status saved = Save_Wav(std::vector<uint8_t>{1, 2}, dir / "folder.wav");
  ASSERT_FALSE(saved);
  EXPECT_NE(saved.error().message.find("folder.wav"), std::string::npos);
  EXPECT_EQ(audio_test::ReadBytes(dir / "folder.wav/inside"), std::vector<uint8_t>{9});

  // The disk refuses the bytes halfway (a file size limit stands in for a full disk; it
  // applies to root too).
  audio_test::WriteBytes(dir / "old.wav", {4, 5, 6});
  rlimit before{};
  ::getrlimit(RLIMIT_FSIZE, &before);
  // By default SIGXFSZ ends the process when a write crosses the limit; while it is ignored, the
  // write simply fails.
  const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // 20 bytes is below the 44-byte header, so the write fails before even the header is complete.
  small.rlim_cur = 20;
  ::setrlimit(RLIMIT_FSIZE, &small);
  saved = Save_Wav(std::vector<uint8_t>(100, 1), dir / "old.wav");
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous_handler);
  // The limit and the handler are back in place before this first ASSERT, so returning early here
  // cannot leave later tests under the 20-byte limit.
  ASSERT_FALSE(saved);
  EXPECT_NE(saved.error().message.find("old.wav"), std::string::npos) << saved.error().message;
  // The count of 2 below is folder.wav and old.wav, the only entries made in this directory.
  EXPECT_EQ(audio_test::ReadBytes(dir / "old.wav"), (std::vector<uint8_t>{4, 5, 6}));
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

}  // namespace
}  // namespace morvandell
