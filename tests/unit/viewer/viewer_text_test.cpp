/*
 * Checks ViewerText, which renders bytes as text according to a family number and ends with
 * "\r\n<EOF>" or a cut notice. It also checks Fill_Viewer, which does the same for a block file
 * written through BlockFolder.
 */
#include "viewer/viewer_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/block_folder.h"

namespace morvandell {
namespace {

// Family 5 decodes ZX81 characters and tokens, for example 0x76 as "N/L". Families 0, 1 and 7 show
// control bytes as '_', and bytes above 0x7F come out as ISO 8859-1 encoded in UTF-8.
TEST(ViewerText, ShowsBytesByFamily) {
  const struct {
    std::vector<uint8_t> bytes;
    int64_t family;
    std::string text;
  } cases[] = {
      {{0x2D, 0x2A, 0x31, 0x31, 0x34, 0x76}, 5, "HELLON/L"},
      {{0x8B, 0x00, 0xDB}, 5, "\" <="},
      {{0x41, 0x0D, 0x0A, 0x42}, 0, "A__B"},
      {{0x41, 0x0D, 0x0A, 0x42}, 1, "A__B"},
      {{0x00, 0x1F, 0x20, 0x7E}, 7, "__ ~"},
      // ISO 8859-1, as UTF-8.
      {{0x80, 0xA9, 0xE9, 0xFF}, 0, "\u0080\u00A9\u00E9\u00FF"},
      {{}, 0, ""},
      {{}, 5, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ViewerText(c.bytes, c.family), c.text + "\r\n<EOF>") << c.text;
}

TEST(ViewerText, LongFilesAreCut) {
  constexpr const char* kCut = "\r\n<CUT: File too big to be previewed in this box.>";
  // Up to 32759 bytes show whole. From 32760 on, only the first 32750 are shown, followed by the
  // cut notice.
  const struct {
    size_t size;
    size_t shown;
    std::string ending;
  } cases[] = {
      {2048, 2048, "\r\n<EOF>"},
      {32759, 32759, "\r\n<EOF>"},
      {32760, 32750, kCut},
      {100000, 32750, kCut},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes(c.size);
    // Cycling a to z makes the expected text just a prefix of the input.
    for (size_t i = 0; i < c.size; ++i) bytes[i] = static_cast<uint8_t>('a' + i % 26);
    const std::string text = ViewerText(bytes, 0);
    EXPECT_EQ(text, std::string(bytes.begin(), bytes.begin() + c.shown) + c.ending) << c.size;
  }
}

TEST(ViewerText, ReadsTheBlockFile) {
  auto folder = BlockFolder::Create();
  ASSERT_TRUE(folder.ok());
  ASSERT_TRUE(folder.value().Write("DTA1", std::vector<uint8_t>{0x26, 0xA7}).ok());
  // Under family 5 the stored bytes 0x26 and 0xA7 read as "AB".
  const auto text = Fill_Viewer(folder.value().BlockFilePath("DTA1"), 5);
  ASSERT_TRUE(text.ok());
  EXPECT_EQ(text.value(), "AB\r\n<EOF>");

  // An empty path succeeds with empty text, while a block that was never written makes the call
  // fail.
  EXPECT_EQ(Fill_Viewer("", 5).value(), "");
  EXPECT_FALSE(Fill_Viewer(folder.value().BlockFilePath("DTA2"), 5).ok());
}

}  // namespace
}  // namespace morvandell
