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

}  // namespace morvandell
