// The answers of "Add a Silence.": lengths, answers that insert nothing, refused answers.
#include "editing/silence_length.h"

#include <gtest/gtest.h>

#include "audio/wav_reader.h"

namespace morvandell {
namespace {

// Surrounding spaces and a leading + are accepted. Results are truncated: "1.5" is 33.075 samples,
// which gives 33. Negative, zero, empty and letter answers succeed with 0 samples rather than an
// error.
TEST(SilenceLength, TurnsMillisecondsIntoSamples) {
  const struct {
    const char* answer;
    int64_t samples;
  } cases[] = {
      {"1000", 22050}, {"500", 11025}, {"1.5", 33}, {"1", 22},  {" 20 ", 441},
      {"+2", 44},      {"0.5", 0},     {"abc", 0},  {"", 0},    {"-5", 0},
      {"-5abc", 0},    {"0", 0},       {".9", 0},   {"1.", 22},
  };
  for (const auto& c : cases) {
    const Result<int64_t> length = SilenceLength(c.answer, 100);
    ASSERT_TRUE(length.ok()) << c.answer << ": " << length.error().message;
    EXPECT_EQ(length.value(), c.samples) << c.answer;
  }
}

// Text after the number, an exponent, a second point or an inner space is refused as not a number.
// An answer of 4535143 ms is about 100000903 samples, over the 100000000 limit. The length limit
// also applies to the new samples added to `current`.
TEST(SilenceLength, RefusesWhatIsNotAPlainNumberOrTooLong) {
  const struct {
    const char* answer;
    int64_t current;
    const char* why;
  } cases[] = {
      {"12abc", 100, "not a number"},
      {"1e3", 100, "not a number"},
      {"1.2.3", 100, "not a number"},
      {"1 000", 100, "not a number"},
      {"97392", 100, ""},  // 22050 x 97392 passes 2^31: 97 s of silence is fine
      {"4535143", 100, "longer than 100000000 samples"},
      {"1000", kMaxStoreSamples - 22049, "longer than"},
      {"99999999999999999999999", 100, "longer than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const Result<int64_t> length = SilenceLength(c.answer, c.current);
    // An empty reason marks an answer that must be accepted.
    if (*c.why == '\0') {
      EXPECT_TRUE(length.ok());
      continue;
    }
    ASSERT_FALSE(length.ok());
    EXPECT_NE(length.error().message.find(c.why), std::string::npos) << length.error().message;
  }
  // With exactly 22050 samples of room left, 1000 ms still fits. One sample less of room is
  // refused in the cases above.
  EXPECT_EQ(SilenceLength("1000", kMaxStoreSamples - 22050).value(), 22050) << "up to the limit";
}

}  // namespace
}  // namespace morvandell
