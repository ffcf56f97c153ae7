// Number reading, rounding and formatting shared by every subsystem.
#include "common/numbers.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace morvandell {

// The scan finds the longest prefix that looks like a decimal number and passes only that slice to
// strtod, so strtod never reads hexadecimal or "inf" forms: "0x1f" reads 0.
double LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const size_t start = i;
  // The sign stays inside the slice that starts at `start`, so strtod applies it.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  // A lone sign or point ("-", "+.") has no digits and reads 0, just as text with no number does.
  if (digits == 0) return 0.0;
  // An exponent counts only when digits follow it ("2e" reads 2).
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      i = j;
    }
  }
  // strtod needs a terminated string, so the slice is copied.
  const std::string number(text.substr(start, i - start));
  const double value = std::strtod(number.c_str(), nullptr);
  // An exponent out of range, such as "1e999", makes strtod return infinity, which reads as 0.
  return std::isfinite(value) ? value : 0.0;
}

bool HasLeadingNumber(std::string_view text) {
  // This follows LeadingNumber's digit rule: ".5" and "-.5" count, but "." and "-" alone do not.
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string_view::npos) return false;
  if (text[i] == '+' || text[i] == '-') ++i;
  if (i < text.size() && text[i] == '.') ++i;
  return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

int64_t RoundHalfEven(double value) {
  if (!std::isfinite(value)) return 0;
  // 9.2e18 lies below INT64_MAX (about 9.22e18), so the cast can never overflow. Larger values
  // saturate.
  constexpr double kLimit = 9.2e18;
  if (value > kLimit) return INT64_MAX;
  if (value < -kLimit) return INT64_MIN;
  return static_cast<int64_t>(std::nearbyint(value));  // default mode: to nearest, ties to even
}

int64_t LeadingWholeNumber(std::string_view text) { return RoundHalfEven(LeadingNumber(text)); }

std::string FormatMinDigits(int64_t value, int digits) {
  const bool negative = value < 0;
  // The magnitude is negated in unsigned arithmetic, so INT64_MIN gives 9223372036854775808
  // without overflow.
  const uint64_t magnitude =
      negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string text = std::to_string(magnitude);
  if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
  return negative ? "-" + text : text;
}

std::string FormatTenths(double value) {
  const bool negative = value < 0;
  // Rounds half away from zero on the magnitude: 0.25 gives 3 tenths, so ".3"; -0.04 gives 0
  // tenths.
  const int64_t tenths = static_cast<int64_t>(std::floor(std::fabs(value) * 10.0 + 0.5));
  const int64_t whole = tenths / 10;
  const int64_t fraction = tenths % 10;
  // The minus sign is shown only when a digit is shown, so -0.04 prints "." and not "-.".
  std::string text = negative && tenths != 0 ? "-" : "";
  if (whole != 0) text += std::to_string(whole);
  text += '.';
  if (fraction != 0) text += static_cast<char>('0' + fraction);
  return text;
}

}  // namespace morvandell
