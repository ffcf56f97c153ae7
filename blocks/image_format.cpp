// Image formats by file name.
#include "blocks/image_format.h"

#include <cctype>
#include <filesystem>

namespace morvandell {
namespace {

// Lowers each character through unsigned char, because std::tolower is undefined for negative char
// values, which bytes outside ASCII give.
std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

}  // namespace

// The comparison is case-sensitive, so "TZX" gives no format; ImageFormatByName lowers the
// extension before passing it here.
std::optional<ImageFormat> ImageFormatByWord(std::string_view word) {
  if (word == "tzx") return ImageFormat::Tzx;
  if (word == "tap") return ImageFormat::Tap;
  if (word == "cdt") return ImageFormat::Cdt;
  return std::nullopt;
}

std::optional<ImageFormat> ImageFormatByName(const std::string& path) {
  // For "Tape.TZX" the extension is ".TZX", lowered to ".tzx"; a name with no dot gives an empty
  // extension.
  const std::string extension = Lowered(std::filesystem::path(path).extension().string());
  if (extension == ".p" || extension == ".k7" || extension == ".bin")
    return ImageFormat::SingleBlock;
  if (extension.empty()) return std::nullopt;
  // Drops the leading dot, so ".tzx" is looked up as "tzx" and gives Tzx.
  return ImageFormatByWord(std::string_view(extension).substr(1));
}

}  // namespace morvandell
