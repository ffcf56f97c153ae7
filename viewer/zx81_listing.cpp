// ZX81 program lines start at address 16509: a big-endian line number, a little-endian length
// of the rest, then the text up to NEWLINE (118). A typed number is followed by the marker 126
// and its 5-byte binary form, which the machine's listing hides.
#include "viewer/zx81_listing.h"

#include <array>
#include <string_view>

#include "machines/zx81_char.h"
#include "viewer/listing_line.h"

namespace morvandell {
namespace {

constexpr size_t kFileStartAddress = 16393;  // VERSN, the first byte a .P file holds
constexpr size_t kProgramAddress = 16509;
constexpr size_t kDisplayFileOffset = 3;  // D_FILE, little-endian, right after VERSN and E_PPC
constexpr uint8_t kNewLineCode = 118;
constexpr uint8_t kNumberMarker = 126;
constexpr size_t kHiddenNumberBytes = 5;
constexpr uint8_t kFirstFunctionToken = 0x40;  // RND, INKEY$, PI
constexpr uint8_t kLastFunctionToken = 0x42;
constexpr uint8_t kFirstToken = 0xC0;

struct Zx81Keyword {
  std::string_view text;
  KeywordSpacing spacing;
};

using enum KeywordSpacing;

constexpr std::array<Zx81Keyword, 3> kFunctionTokens = {
    {{"RND", None}, {"INKEY$", None}, {"PI", None}}};

// Tokens 0xC0 to 0xFF; 0xC0 is the quote image that stands for a " inside a string.
constexpr std::array<Zx81Keyword, 0x100 - kFirstToken> kTokens = {{
    {"\"\"", None},
    {"AT", After},
    {"TAB", After},
    {"?", None},
    {"CODE", After},
    {"VAL", After},
    {"LEN", After},
    {"SIN", After},
    {"COS", After},
    {"TAN", After},
    {"ASN", After},
    {"ACS", After},
    {"ATN", After},
    {"LN", After},
    {"EXP", After},
    {"INT", After},
    {"SQR", After},
    {"SGN", After},
    {"ABS", After},
    {"PEEK", After},
    {"USR", After},
    {"STR$", After},
    {"CHR$", After},
    {"NOT", After},
    {"**", None},
    {"OR", BeforeAndAfter},
    {"AND", BeforeAndAfter},
    {"<=", None},
    {">=", None},
    {"<>", None},
    {"THEN", BeforeAndAfter},
    {"TO", BeforeAndAfter},
    {"STEP", BeforeAndAfter},
    {"LPRINT", BeforeAndAfter},
    {"LLIST", BeforeAndAfter},
    {"STOP", BeforeAndAfter},
    {"SLOW", BeforeAndAfter},
    {"FAST", BeforeAndAfter},
    {"NEW", BeforeAndAfter},
    {"SCROLL", BeforeAndAfter},
    {"CONT", BeforeAndAfter},
    {"DIM", BeforeAndAfter},
    {"REM", BeforeAndAfter},
    {"FOR", BeforeAndAfter},
    {"GOTO", BeforeAndAfter},
    {"GOSUB", BeforeAndAfter},
    {"INPUT", BeforeAndAfter},
    {"LOAD", BeforeAndAfter},
    {"LIST", BeforeAndAfter},
    {"LET", BeforeAndAfter},
    {"PAUSE", BeforeAndAfter},
    {"NEXT", BeforeAndAfter},
    {"POKE", BeforeAndAfter},
    {"PRINT", BeforeAndAfter},
    {"PLOT", BeforeAndAfter},
    {"RUN", BeforeAndAfter},
    {"SAVE", BeforeAndAfter},
    {"RAND", BeforeAndAfter},
    {"IF", BeforeAndAfter},
    {"CLS", BeforeAndAfter},
    {"UNPLOT", BeforeAndAfter},
    {"CLEAR", BeforeAndAfter},
    {"RETURN", BeforeAndAfter},
    {"COPY", BeforeAndAfter},
}};

void ListLineText(std::span<const uint8_t> text, std::string& out) {
  ListingLine line(out);
  size_t i = 0;
  while (i < text.size()) {
    const uint8_t code = text[i];
    if (code == kNewLineCode) break;
    if (code == kNumberMarker) {
      i += 1 + kHiddenNumberBytes;
      continue;
    }
    if (code >= kFirstToken) {
      const Zx81Keyword& keyword = kTokens[code - kFirstToken];
      line.Keyword(keyword.text, keyword.spacing);
    } else if (code >= kFirstFunctionToken && code <= kLastFunctionToken) {
      const Zx81Keyword& keyword = kFunctionTokens[code - kFirstFunctionToken];
      line.Keyword(keyword.text, keyword.spacing);
    } else {
      line.Text(ZX81_Char(code));
    }
    ++i;
  }
}

// Offset in the file where the program ends: D_FILE's, when it lies within the bytes.
size_t ProgramEnd(std::span<const uint8_t> p_file) {
  if (p_file.size() < kDisplayFileOffset + 2) return p_file.size();
  const size_t display_file = p_file[kDisplayFileOffset] | p_file[kDisplayFileOffset + 1] << 8;
  if (display_file < kProgramAddress || display_file - kFileStartAddress > p_file.size())
    return p_file.size();
  return display_file - kFileStartAddress;
}

}  // namespace

std::string Zx81Listing(std::span<const uint8_t> p_file) {
  std::string out;
  ListProgramLines(p_file, kProgramAddress - kFileStartAddress, ProgramEnd(p_file), &ListLineText,
                   out);
  return out;
}

}  // namespace morvandell
