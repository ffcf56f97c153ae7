/*
 * Checks how the beep-check boxes are read into settings and how a result becomes a caption.
 */
#include "editing/beep_check_text.h"

#include <gtest/gtest.h>

namespace morvandell {
namespace {

TEST(BeepCheckText, ReadsTheBoxesOrFindsNothingToDo) {
  const struct {
    std::optional<int64_t> reset;
    const char* zero;
    const char* one;
    bool runs;
  } cases[] = {
      {24, "4", "9", true},
      {30, " 5 beeps", "+8", true},
      {std::nullopt, "4", "9", false},  // a gap measurement is running
      {0, "4", "9", false},
      {24, "four", "9", false},
      {24, "4", "", false},
  };
  // Settings come back only with a non-zero reset time and both counts readable. A leading space,
  // a sign and trailing text are accepted, so " 5 beeps" reads as 5.
  for (const auto& c : cases) {
    const auto settings = ReadBeepCheckSettings(c.reset, c.zero, c.one, 130);
    ASSERT_EQ(settings.has_value(), c.runs)
        << c.reset.value_or(-1) << " " << c.zero << " " << c.one;
  }
  const auto settings = ReadBeepCheckSettings(30, " 5 beeps", "+8", 130).value();
  EXPECT_EQ(settings.ResetTime, 30);
  EXPECT_EQ(settings.BeepsZero, 5);
  EXPECT_EQ(settings.BeepsOne, 8);
  EXPECT_EQ(settings.BeepThreshold, 130);
}

TEST(BeepCheckText, Captions) {
  EXPECT_EQ(BeepCheckCaption({true, 0, 0}), "Beeps Ok.");
  // A failure shows only the beep count, with two trailing spaces; the view start does not appear.
  EXPECT_EQ(BeepCheckCaption({false, 8, 83}), "Error:8 Beeps  ");
  EXPECT_EQ(BeepCheckCaption({false, 20, -1}), "Error:20 Beeps  ");
}

}  // namespace
}  // namespace morvandell
