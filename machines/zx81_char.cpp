// The ZX81 character table: codes 0 to 63 are the printable set, 118 is NEWLINE, 192 to 221
// are the keyword tokens that have a short printable form; the rest has none.
#include "machines/zx81_char.h"

#include <array>

namespace morvandell {
namespace {

constexpr uint8_t kInverseVideoBit = 128;
constexpr uint8_t kLastInverseCode = 191;
constexpr uint8_t kNewLineCode = 118;
constexpr uint8_t kInverseGreyCode = 82;  // shows like code 2, the grey block

// Codes 0 to 63: space, graphics, punctuation, digits and letters.
constexpr std::array<std::string_view, 64> kPrintable = {
    " ", "?", "_", "?", "?", "?", "?", "?", "?", "?", "?", "\"", "#", "$", ":", "?",
    "(", ")", ">", "<", "=", "+", "-", "*", "/", ";", ",", ".",  "0", "1", "2", "3",
    "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F",  "G", "H", "I", "J",
    "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",  "W", "X", "Y", "Z"};

std::string_view TokenText(uint8_t code) {
  switch (code) {
    case 192:
      return "\"";
    case 216:
      return "**";
    case 219:
      return "<=";
    case 220:
      return ">=";
    case 221:
      return "<>";
    default:
      return "?";
  }
}

}  // namespace

std::string_view ZX81_Char(uint8_t code) {
  if (code >= kInverseVideoBit && code <= kLastInverseCode) code -= kInverseVideoBit;
  if (code < kPrintable.size()) return kPrintable[code];
  if (code == kNewLineCode) return "N/L";
  if (code == kInverseGreyCode) return "_";
  if (code < kInverseVideoBit) return "?";
  return TokenText(code);
}

}  // namespace morvandell
