// The time of a sample as the window's time boxes show it.
#pragma once

#include <cstdint>
#include <string>

namespace morvandell {

// "sss:t": whole seconds with at least three digits, a colon and the tenths ("000:0" when the
// rate is not positive).
std::string SecondsTimeText(int64_t sample, int32_t rate);

// "mm:ss": whole minutes and the seconds past them, two digits each at least ("00:00" when the
// rate is not positive).
std::string MinutesTimeText(int64_t sample, int32_t rate);

// "m:ss.mmm": minutes, seconds and milliseconds of a sample, the milliseconds rounded down
// ("0:00.000" when the rate is not positive).
std::string ClockTimeText(int64_t sample, int32_t rate);

// "s.mmm": a length of `samples` samples in seconds with milliseconds, rounded down.
std::string SecondsText(int64_t samples, int32_t rate);

}  // namespace morvandell
