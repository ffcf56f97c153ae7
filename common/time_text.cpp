// The time of a sample as the window's time boxes show it.
#include "common/time_text.h"

#include "common/numbers.h"

namespace morvandell {

std::string SecondsTimeText(int64_t sample, int32_t rate) {
  if (rate <= 0) return "000:0";
  const int64_t seconds = sample / rate;
  // The tenths are rounded down: sample 22050 at rate 44100 gives 0 seconds and 220500/44100 = 5
  // tenths, so "000:5".
  const int64_t tenths = (sample % rate) * 10 / rate;
  return FormatMinDigits(seconds, 3) + ":" + FormatMinDigits(tenths, 1);
}

std::string MinutesTimeText(int64_t sample, int32_t rate) {
  if (rate <= 0) return "00:00";
  const int64_t seconds = sample / rate;
  // The minutes are not capped: 5000 seconds gives "83:20".
  return FormatMinDigits(seconds / 60, 2) + ":" + FormatMinDigits(seconds % 60, 2);
}

std::string ClockTimeText(int64_t sample, int32_t rate) {
  // Milliseconds are rounded down: sample 66150 at rate 44100 gives 1500 ms, so "0:01.500".
  const int64_t ms = rate <= 0 ? 0 : sample * 1000 / rate;
  return std::to_string(ms / 60000) + ":" + FormatMinDigits(ms / 1000 % 60, 2) + "." +
         FormatMinDigits(ms % 1000, 3);
}

std::string SecondsText(int64_t samples, int32_t rate) {
  const int64_t ms = rate <= 0 ? 0 : samples * 1000 / rate;
  // 22050 samples at rate 44100 gives 500 ms, so "0.500".
  return std::to_string(ms / 1000) + "." + FormatMinDigits(ms % 1000, 3);
}

}  // namespace morvandell
