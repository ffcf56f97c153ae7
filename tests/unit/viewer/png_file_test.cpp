/*
 * Checks WritePng by writing a small picture into a scratch folder and reading it back through
 * libpng's simplified read API. It also checks that failed writes name the file in their message.
 */
#include "viewer/png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>

#include "tests/support/sound_files.h"

namespace morvandell {
namespace {

// Returns an empty picture if libpng cannot open or decode the file. The format is set only after
// the header is read, so the buffer sized by PNG_IMAGE_SIZE holds three bytes per pixel with
// packed rows (stride 0).
RgbPicture ReadPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  RgbPicture picture{static_cast<int>(image.width), static_cast<int>(image.height),
                     std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return {};
  return picture;
}

TEST(PngFile, WritesAPictureThatReadsBack) {
  const audio_test::ScratchDir dir;
  // Three by two pixels take 18 bytes: pure red, green and blue on the first row, then three
  // arbitrary triples.
  const RgbPicture picture{3, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
  ASSERT_TRUE(WritePng(dir / "out.png", picture));
  const RgbPicture read = ReadPng(dir / "out.png");
  EXPECT_EQ(read.width, 3);
  EXPECT_EQ(read.height, 2);
  EXPECT_EQ(read.rgb, picture.rgb);
}

TEST(PngFile, FailuresNameTheFileAndLeaveNone) {
  const audio_test::ScratchDir dir;
  const Status missing_folder = WritePng(dir / "no/such/folder.png", {1, 1, {0, 0, 0}});
  ASSERT_FALSE(missing_folder);
  EXPECT_NE(missing_folder.error().message.find("folder.png"), std::string::npos);

  // A 2 by 2 picture needs 12 bytes but has 3, so the write must fail and leave no partial file.
  const Status short_pixels = WritePng(dir / "short.png", {2, 2, {0, 0, 0}});
  ASSERT_FALSE(short_pixels);
  EXPECT_NE(short_pixels.error().message.find("short.png"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "short.png"));
}

}  // namespace
}  // namespace morvandell
