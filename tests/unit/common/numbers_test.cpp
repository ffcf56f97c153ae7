/*
 * Table-driven checks of the number helpers: reading a leading number from typed text, half-even
 * rounding, and fixed-width and tenths formatting. Each case pairs an input with its expected
 * result, and the input is streamed with any failure.
 */
#include "common/numbers.h"

#include <gtest/gtest.h>

namespace morvandell {
namespace {

// Only a numeric prefix counts: "2e" gives 2 because an exponent without digits is left unread,
// and "-." has no number because no digit follows the sign.
TEST(Numbers, LeadingNumberReadsTheTextsUsersType) {
  const struct {
    const char* text;
    double value;
    bool is_number;
  } cases[] = {
      {"130", 130, true},       {"  42abc", 42, true}, {"-?-", 0, false},   {"", 0, false},
      {"-3.5x", -3.5, true},    {".5", 0.5, true},     {"1e3", 1000, true}, {"2e", 2, true},
      {"abc12", 0, false},      {"+7", 7, true},       {"12.", 12, true},   {"-", 0, false},
      {"65535ms", 65535, true}, {"?S?", 0, false},     {"0", 0, true},      {"-.", 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
    EXPECT_EQ(HasLeadingNumber(c.text), c.is_number) << c.text;
  }
}

TEST(Numbers, RoundHalfEvenAndWholeNumbers) {
  const struct {
    double value;
    int64_t rounded;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}, {2.51, 3}};
  // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2.
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
  EXPECT_EQ(LeadingWholeNumber("12.5 s"), 12);
  EXPECT_EQ(LeadingWholeNumber("-?-"), 0);
}

TEST(Numbers, FixedFormats) {
  EXPECT_EQ(FormatMinDigits(19, 6), "000019");
  EXPECT_EQ(FormatMinDigits(0, 3), "000");
  EXPECT_EQ(FormatMinDigits(12, 3), "012");
  EXPECT_EQ(FormatMinDigits(1234, 3), "1234");
  EXPECT_EQ(FormatMinDigits(7, 1), "7");
  EXPECT_EQ(FormatMinDigits(5, 2), "05");
  // The width counts digits only: -5 padded to 2 gives "-05", with the sign put before the zeros.
  EXPECT_EQ(FormatMinDigits(-5, 2), "-05");
  const struct {
    double value;
    const char* text;
  } tenths[] = {{12.0, "12."}, {0.25, ".3"},  {0.3, ".3"},      {0.0, "."},
                {1.0, "1."},   {2.25, "2.3"}, {65.535, "65.5"}, {0.04, "."}};
  // The leading zero is dropped and the point always kept. 0.25 and 2.25 become ".3" and "2.3", so
  // these exact halves round up, unlike RoundHalfEven.
  for (const auto& c : tenths) EXPECT_EQ(FormatTenths(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace morvandell
