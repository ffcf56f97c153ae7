// Spectrum variables: the top three bits of a variable's first byte give its kind, the low five
// its letter. Lengths are little-endian; numbers take 5 bytes.
#include "viewer/spectrum_variables.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "viewer/spectrum_chars.h"

namespace morvandell {
namespace {

constexpr uint8_t kEndMarker = 0x80;
constexpr size_t kNumberBytes = 5;
constexpr uint8_t kLastNameCharBit = 0x80;
constexpr int kExponentBias = 128;
constexpr int kMantissaBits = 32;
constexpr int kSignificantDigits = 9;  // about what the 32-bit mantissa holds

enum VariableKind : uint8_t {
  kString = 2,          // 010: letter, length (2), characters
  kNumber = 3,          // 011: letter, value (5)
  kNumberArray = 4,     // 100: letter, length (2), dimension count (1), sizes (2 each), values
  kLongNameNumber = 5,  // 101: letter, more characters (the last with bit 7 set), value (5)
  kCharArray = 6,       // 110: as the number array, one byte per element
  kForVariable = 7,     // 111: letter, value, limit, step (5 each), line (2), statement (1)
};
constexpr size_t kForVariableBytes = 1 + 3 * kNumberBytes + 2 + 1;

char Letter(uint8_t first) { return static_cast<char>('a' + (first & 0x1F) - 1); }

unsigned Word(std::span<const uint8_t> bytes, size_t at) { return bytes[at] | bytes[at + 1] << 8; }

std::string NumberText(std::span<const uint8_t> bytes, size_t at) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*g", kSignificantDigits,
                SpectrumNumber(bytes.subspan(at).first<kNumberBytes>()));
  return text;
}

char PrintableChar(int code) { return code >= 0x20 && code < 0x7F ? static_cast<char>(code) : '?'; }

std::string PrintableText(std::span<const uint8_t> bytes) {
  std::string text;
  for (uint8_t byte : bytes) text += PrintableChar(byte);
  return text;
}

// The "(d1,d2)" of an array whose length field is at `at` + 1; nullopt when cut short.
std::optional<std::string> Dimensions(std::span<const uint8_t> area, size_t at) {
  if (at + 4 > area.size()) return std::nullopt;
  const size_t count = area[at + 3];
  if (at + 4 + 2 * count > area.size()) return std::nullopt;
  std::string text = "(";
  for (size_t d = 0; d < count; ++d)
    text += (d ? "," : "") + std::to_string(Word(area, at + 4 + 2 * d));
  return text + ")";
}

// Lists the variable at `at` and returns the offset after it, or nullopt when it is cut short
// or is no variable.
std::optional<size_t> ListVariable(std::span<const uint8_t> area, size_t at, std::string& out) {
  const uint8_t first = area[at];
  const char letter = Letter(first);
  switch (first >> 5) {
    case kString: {
      if (at + 3 > area.size()) return std::nullopt;
      const size_t end = at + 3 + Word(area, at + 1);
      if (end > area.size()) return std::nullopt;
      out += std::string(1, letter) + "$=\"";
      for (uint8_t code : area.subspan(at + 3, end - at - 3)) out += SpectrumCharText(code);
      out += "\"\n";
      return end;
    }
    case kNumber:
      if (at + 1 + kNumberBytes > area.size()) return std::nullopt;
      out += std::string(1, letter) + '=' + NumberText(area, at + 1) + '\n';
      return at + 1 + kNumberBytes;
    case kNumberArray:
    case kCharArray: {
      const auto dimensions = Dimensions(area, at);
      if (!dimensions) return std::nullopt;
      const size_t end = at + 3 + Word(area, at + 1);
      if (end > area.size()) return std::nullopt;
      out += "DIM " + std::string(1, letter) + (first >> 5 == kCharArray ? "$" : "") + *dimensions +
             '\n';
      return end;
    }
    case kLongNameNumber: {
      size_t last = at + 1;  // the name's last character
      while (last < area.size() && !(area[last] & kLastNameCharBit)) ++last;
      if (last + 1 + kNumberBytes > area.size()) return std::nullopt;
      out += std::string(1, letter) + PrintableText(area.subspan(at + 1, last - at - 1)) +
             PrintableChar(area[last] & ~kLastNameCharBit) + '=' + NumberText(area, last + 1) +
             '\n';
      return last + 1 + kNumberBytes;
    }
    case kForVariable:
      if (at + kForVariableBytes > area.size()) return std::nullopt;
      out += "FOR " + std::string(1, letter) + '=' + NumberText(area, at + 1) + " TO " +
             NumberText(area, at + 1 + kNumberBytes) + " STEP " +
             NumberText(area, at + 1 + 2 * kNumberBytes) + '\n';
      return at + kForVariableBytes;
    default:
      return std::nullopt;
  }
}

}  // namespace

double SpectrumNumber(std::span<const uint8_t, 5> bytes) {
  if (bytes[0] == 0) {
    const int magnitude = bytes[2] | bytes[3] << 8;
    return bytes[1] == 0xFF ? magnitude - 65536 : magnitude;
  }
  const uint32_t mantissa =
      static_cast<uint32_t>(bytes[1] | 0x80) << 24 | bytes[2] << 16 | bytes[3] << 8 | bytes[4];
  const double value = std::ldexp(mantissa, bytes[0] - kExponentBias - kMantissaBits);
  return bytes[1] & 0x80 ? -value : value;
}

void AppendSpectrumVariables(std::span<const uint8_t> area, std::string& out) {
  std::string lines;
  size_t at = 0;
  while (at < area.size() && area[at] != kEndMarker) {
    const std::optional<size_t> next = ListVariable(area, at, lines);
    if (!next) break;
    at = *next;
  }
  if (!lines.empty()) out += "Variables:\n" + lines;
}

}  // namespace morvandell
