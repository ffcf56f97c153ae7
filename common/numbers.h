// The number conventions used everywhere: reading the number a user typed, rounding halves
// to even, and the fixed display formats of the list, the status bar and the time boxes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morvandell {

// The leading decimal number of a text ("12abc" -> 12, " -3.5" -> -3.5, "1e3" -> 1000);
// 0 when the text starts with no number, so "-?-" reads 0.
double LeadingNumber(std::string_view text);

// True when the text starts with a decimal number (after blanks and a sign), that is when
// LeadingNumber reads a number rather than the 0 of a text that has none.
bool HasLeadingNumber(std::string_view text);

// Rounds to the nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
int64_t RoundHalfEven(double value);

// LeadingNumber rounded half to even: a whole number typed in a text box.
int64_t LeadingWholeNumber(std::string_view text);

// A whole number written with at least `digits` digits, zero padded ("000000" is 6, "###000"
// is 3, "#0" is 1, the time boxes' "at least two digits" is 2). A minus sign precedes the digits.
std::string FormatMinDigits(int64_t value, int digits);

// The "###.#" pattern: one decimal, rounded half away from zero, no leading zero, the point
// always present (12 -> "12.", 0.25 -> ".3", 0 -> ".").
std::string FormatTenths(double value);

}  // namespace morvandell
