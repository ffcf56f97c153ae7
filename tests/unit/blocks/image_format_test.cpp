/*
 * Checks the image format chosen from a file name: only the last extension counts, in any case,
 * and dots in folder names are ignored; .p, .K7 and .bin give single-block images.
 */
#include "blocks/image_format.h"

#include <gtest/gtest.h>

namespace morvandell {
namespace {

TEST(ImageFormatByName, FollowsTheExtensionInAnyCase) {
  const struct {
    const char* name;
    std::optional<ImageFormat> format;
  } cases[] = {
      {"tape.tzx", ImageFormat::Tzx},
      {"/a.b/TAPE.TAP", ImageFormat::Tap},
      {"records.Cdt", ImageFormat::Cdt},
      {"prog.p", ImageFormat::SingleBlock},
      {"game.K7", ImageFormat::SingleBlock},
      {"Block1.bin", ImageFormat::SingleBlock},
      {"tape.wav", std::nullopt},
      {"tzx", std::nullopt},
      {"tape.tzx.bak", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ImageFormatByName(c.name), c.format) << c.name;
  // The word form takes the format's name without a dot.
  EXPECT_EQ(ImageFormatByWord("tap"), ImageFormat::Tap);
  EXPECT_EQ(ImageFormatByWord("bin"), std::nullopt) << "a batch writes whole-list images only";
}

}  // namespace
}  // namespace morvandell
