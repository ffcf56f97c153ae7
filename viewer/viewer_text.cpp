// Builds the viewer text of a block file.
#include "viewer/viewer_text.h"

#include "common/atomic_file.h"
#include "common/latin1.h"
#include "machines/zx81_char.h"

namespace morvandell {
namespace {

// Turns a file's bytes into UTF-8 text, one character per byte, and ends it with a line saying
// whether the whole file was shown; Fill_Viewer reads the file first.
constexpr uint8_t kFirstPrintable = 32;
constexpr char kControlStandIn = '_';
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kWholeEnding = "<EOF>";
constexpr std::string_view kCutEnding = "<CUT: File too big to be previewed in this box.>";

}  // namespace

std::string ViewerText(std::span<const uint8_t> file_bytes, int64_t family) {
  // A file of exactly 32760 bytes is already cut, to its first 32750 bytes.
  const bool cut = file_bytes.size() >= kViewerWholeLimit;
  const auto shown = file_bytes.first(cut ? kViewerCutBytes : file_bytes.size());
  std::string text;
  // Latin-1 characters from 128 on take two UTF-8 bytes, hence twice the shown size.
  text.reserve(shown.size() * 2 + kLineBreak.size() + kCutEnding.size());
  if (family == static_cast<int64_t>(FamilyCode::Zx81Program)) {
    for (uint8_t byte : shown) text += ZX81_Char(byte);
  } else {
    for (uint8_t byte : shown) {
      if (byte < kFirstPrintable)
        text += kControlStandIn;
      else
        AppendLatin1(text, byte);
    }
  }
  text += kLineBreak;
  text += cut ? kCutEnding : kWholeEnding;
  return text;
}

Result<std::string> Fill_Viewer(const std::string& path, int64_t family) {
  // An empty path yields empty text, without even the closing line.
  if (path.empty()) return std::string();
  auto bytes = ReadWholeFile(path);
  if (!bytes) return bytes.error();
  return ViewerText(bytes.value(), family);
}

}  // namespace morvandell
