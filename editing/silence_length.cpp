// Reading the answer of "Add a Silence.".
#include "editing/silence_length.h"

#include <cctype>
#include <string>

#include "audio/wav_reader.h"
#include "common/numbers.h"

namespace morvandell {
namespace {

constexpr double kSamplesPerSecond = 22050;
constexpr int64_t kMillisecondsPerSecond = 1000;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Digits with at most one decimal point, an optional plus sign and surrounding spaces.
bool IsPlainNumber(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text.front() == '+') text.remove_prefix(1);
  bool digit = false;
  bool point = false;
  for (const char c : text) {
    if (IsDigit(c)) {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace

Result<int64_t> SilenceLength(std::string_view answer, int64_t current_samples) {
  const double milliseconds = LeadingNumber(answer);
  if (!(milliseconds >= 1)) return int64_t{0};
  std::string quoted(1, '"');
  quoted.append(answer).push_back('"');
  if (!IsPlainNumber(answer))
    return Error{"The answer " + quoted + " is not a number of milliseconds."};
  const int64_t room = kMaxStoreSamples - current_samples;
  const Error too_long{"A silence of " + quoted + " ms would make the recording longer than " +
                       std::to_string(kMaxStoreSamples) + " samples."};
  const double product = kSamplesPerSecond * milliseconds;
  // Checked before rounding, so that no huge answer reaches an integer.
  if (product / kMillisecondsPerSecond > static_cast<double>(room) + 1) return too_long;
  const int64_t samples = RoundHalfEven(product) / kMillisecondsPerSecond;
  if (samples > room) return too_long;
  return samples;
}

}  // namespace morvandell
