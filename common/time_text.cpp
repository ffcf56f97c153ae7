// The time of a sample as the window's time boxes show it.
#include "common/time_text.h"

#include "common/numbers.h"

namespace morvandell {

std::string SecondsTimeText(int64_t sample, int32_t rate) {
  if (rate <= 0) return "000:0";
  const int64_t seconds = sample / rate;
  const int64_t tenths = (sample % rate) * 10 / rate;
  return FormatMinDigits(seconds, 3) + ":" + FormatMinDigits(tenths, 1);
}

std::string MinutesTimeText(int64_t sample, int32_t rate) {
  if (rate <= 0) return "00:00";
  const int64_t seconds = sample / rate;
  return FormatMinDigits(seconds / 60, 2) + ":" + FormatMinDigits(seconds % 60, 2);
}

}  // namespace morvandell
