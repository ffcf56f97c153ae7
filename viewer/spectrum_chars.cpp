// The Spectrum character and keyword tables.
#include "viewer/spectrum_chars.h"

#include <array>

namespace morvandell {
namespace {

using enum KeywordSpacing;

// Tokens 0xA3 (SPECTRUM) to 0xFF (COPY), in code order.
constexpr std::array<SpectrumKeyword, 0x100 - kSpectrumFirstToken> kKeywords = {{
    {"SPECTRUM", BeforeAndAfter},
    {"PLAY", BeforeAndAfter},
    {"RND", None},
    {"INKEY$", None},
    {"PI", None},
    {"FN", After},
    {"POINT", After},
    {"SCREEN$", After},
    {"ATTR", After},
    {"AT", After},
    {"TAB", After},
    {"VAL$", After},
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
    {"IN", After},
    {"USR", After},
    {"STR$", After},
    {"CHR$", After},
    {"NOT", After},
    {"BIN", After},
    {"OR", BeforeAndAfter},
    {"AND", BeforeAndAfter},
    {"<=", None},
    {">=", None},
    {"<>", None},
    {"LINE", BeforeAndAfter},
    {"THEN", BeforeAndAfter},
    {"TO", BeforeAndAfter},
    {"STEP", BeforeAndAfter},
    {"DEF FN", BeforeAndAfter},
    {"CAT", BeforeAndAfter},
    {"FORMAT", BeforeAndAfter},
    {"MOVE", BeforeAndAfter},
    {"ERASE", BeforeAndAfter},
    {"OPEN #", BeforeAndAfter},
    {"CLOSE #", BeforeAndAfter},
    {"MERGE", BeforeAndAfter},
    {"VERIFY", BeforeAndAfter},
    {"BEEP", BeforeAndAfter},
    {"CIRCLE", BeforeAndAfter},
    {"INK", BeforeAndAfter},
    {"PAPER", BeforeAndAfter},
    {"FLASH", BeforeAndAfter},
    {"BRIGHT", BeforeAndAfter},
    {"INVERSE", BeforeAndAfter},
    {"OVER", BeforeAndAfter},
    {"OUT", BeforeAndAfter},
    {"LPRINT", BeforeAndAfter},
    {"LLIST", BeforeAndAfter},
    {"STOP", BeforeAndAfter},
    {"READ", BeforeAndAfter},
    {"DATA", BeforeAndAfter},
    {"RESTORE", BeforeAndAfter},
    {"NEW", BeforeAndAfter},
    {"BORDER", BeforeAndAfter},
    {"CONTINUE", BeforeAndAfter},
    {"DIM", BeforeAndAfter},
    {"REM", BeforeAndAfter},
    {"FOR", BeforeAndAfter},
    {"GO TO", BeforeAndAfter},
    {"GO SUB", BeforeAndAfter},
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
    {"RANDOMIZE", BeforeAndAfter},
    {"IF", BeforeAndAfter},
    {"CLS", BeforeAndAfter},
    {"DRAW", BeforeAndAfter},
    {"CLEAR", BeforeAndAfter},
    {"RETURN", BeforeAndAfter},
    {"COPY", BeforeAndAfter},
}};

// Control codes below this are shown as "?".
constexpr uint8_t kFirstPrintable = 0x20;
// These three codes lie in the ASCII range but are shown as other symbols; they are tested before
// the table lookup.
constexpr uint8_t kUpArrow = 0x5E;
constexpr uint8_t kPound = 0x60;
constexpr uint8_t kCopyright = 0x7F;
// Codes 0x80 to 0x8F are quadrant graphics, whose low four bits index kBlockGraphics.
constexpr uint8_t kFirstBlockGraphic = 0x80;
// From here up to the first token, each code is a user graphic shown as a circled letter, so 0x92
// gives index 2, "Ⓒ".
constexpr uint8_t kFirstUserGraphic = 0x90;

// Bit 0 top right, bit 1 top left, bit 2 bottom right, bit 3 bottom left.
constexpr std::array<std::string_view, 16> kBlockGraphics = {
    " ", "▝", "▘", "▀", "▗", "▐", "▚", "▜", "▖", "▞", "▌", "▛", "▄", "▟", "▙", "█"};

constexpr std::array<std::string_view, kSpectrumFirstToken - kFirstUserGraphic> kUserGraphics = {
    "Ⓐ", "Ⓑ", "Ⓒ", "Ⓓ", "Ⓔ", "Ⓕ", "Ⓖ", "Ⓗ", "Ⓘ", "Ⓙ", "Ⓚ", "Ⓛ", "Ⓜ", "Ⓝ", "Ⓞ", "Ⓟ", "Ⓠ", "Ⓡ", "Ⓢ"};

// Printable ASCII 0x20..0x7E, one character each, indexed from 0x20.
constexpr std::string_view kAscii =
    " !\"#$%&'()*+,-./"
    "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

}  // namespace

SpectrumKeyword SpectrumToken(uint8_t code) {
  // A code below the token range yields "?" with no spacing.
  if (code < kSpectrumFirstToken) return {"?", None};
  // Tokens are indexed from the first token, so 0xA5 gives index 2, "RND" with no spacing.
  return kKeywords[code - kSpectrumFirstToken];
}

// The range tests run in rising order of code, and each relies on the earlier ones having returned
// for lower codes.
std::string_view SpectrumCharText(uint8_t code) {
  if (code < kFirstPrintable) return "?";
  if (code == kUpArrow) return "↑";
  if (code == kPound) return "£";
  if (code == kCopyright) return "©";
  // Gives one character of kAscii; for example, 0x41 is index 0x21, "A".
  if (code < kFirstBlockGraphic) return kAscii.substr(code - kFirstPrintable, 1);
  // For example, 0x83 sets both top bits and gives "▀".
  if (code < kFirstUserGraphic) return kBlockGraphics[code - kFirstBlockGraphic];
  if (code < kSpectrumFirstToken) return kUserGraphics[code - kFirstUserGraphic];
  // Only the keyword's text is returned; spacing is left to callers that use SpectrumToken.
  return SpectrumToken(code).text;
}

}  // namespace morvandell
