/*
 * Checks that ZX81_Char turns each 8-bit ZX81 character code into its display text. It checks a
 * table of chosen codes first, then the whole run of digits and letters. Each test passes a code
 * cast to uint8_t and compares the returned text.
 */
#include "machines/zx81_char.h"

#include <gtest/gtest.h>

#include <string>

namespace morvandell {
namespace {

// The table mixes codes with their own text and codes expected to give "?", including some in the
// top half of the range (128 and up).
TEST(ZX81Char, Table) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {0, " "},   {1, "?"},     {2, "_"},    {10, "?"},   {11, "\""}, {12, "#"},   {13, "$"},
      {14, ":"},  {15, "?"},    {16, "("},   {19, "<"},   {24, "/"},  {27, "."},   {28, "0"},
      {37, "9"},  {38, "A"},    {63, "Z"},   {64, "?"},   {81, "?"},  {82, "_"},   {83, "?"},
      {117, "?"}, {118, "N/L"}, {119, "?"},  {127, "?"},  {128, " "}, {130, "_"},  {0x8B, "\""},
      {166, "A"}, {191, "Z"},   {192, "\""}, {193, "?"},  {215, "?"}, {216, "**"}, {217, "?"},
      {218, "?"}, {219, "<="},  {220, ">="}, {221, "<>"}, {222, "?"}, {255, "?"},
  };
  // Streaming c.code names the failing code in the message, since all cases share one EXPECT.
  for (const auto& c : cases) EXPECT_EQ(ZX81_Char(static_cast<uint8_t>(c.code)), c.text) << c.code;
}

TEST(ZX81Char, DigitsAndLettersFollowTheirCodes) {
  for (int code = 28; code <= 63; ++code) {
    // Digits follow at an offset of 20 and letters at 27 into ASCII. For example, 28+20 gives 48,
    // '0'; 37+20 gives 57, '9'; 38+27 gives 65, 'A'; 63+27 gives 90, 'Z'.
    const char expected = static_cast<char>(code <= 37 ? code + 20 : code + 27);
    EXPECT_EQ(ZX81_Char(static_cast<uint8_t>(code)), std::string(1, expected));
    // The same code with 128 added must give the same single character, as 166 gives "A" in the
    // table above.
    EXPECT_EQ(ZX81_Char(static_cast<uint8_t>(code + 128)), std::string(1, expected));
  }
}

}  // namespace
}  // namespace morvandell
