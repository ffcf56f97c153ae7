// Escaping texts for the terminal.
#include "cli/terminal_text.h"

#include <cstdint>
#include <cstdio>

#include "common/utf8.h"

namespace morvandell::cli {
namespace {

constexpr uint8_t kFirstPrintable = 0x20;
constexpr uint8_t kDelete = 0x7F;
constexpr uint8_t kC1Lead = 0xC2;  // U+0080..U+009F are C2 80..C2 9F in UTF-8
constexpr uint8_t kLastC1Byte = 0x9F;

void AppendEscape(std::string& out, uint8_t byte) {
  char escape[8];
  // Four characters and the terminating NUL fit in the buffer, e.g. 0x1b becomes "\x1b".
  std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(byte));
  out += escape;
}

}  // namespace

std::string TerminalSafe(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<uint8_t>(text[i]);
    const size_t length = Utf8SequenceLength(text, i);
    // A byte that does not start well-formed UTF-8 is escaped alone and scanning resumes at the
    // next byte, so a valid sequence right after it is still kept.
    if (length == 0 || byte < kFirstPrintable || byte == kDelete) {
      AppendEscape(out, byte);
      ++i;
    } else if (byte == kC1Lead && static_cast<uint8_t>(text[i + 1]) <= kLastC1Byte) {
      AppendEscape(out, static_cast<uint8_t>(text[i + 1]));
      i += 2;
    } else {
      out.append(text, i, length);
      i += length;
    }
  }
  return out;
}

}  // namespace morvandell::cli
