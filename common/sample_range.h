// A stretch of a recording as inclusive sample numbers: the selection, a filter's range, what a
// play command or a scan covers. The one type every folder uses for it.
#pragma once

#include <cstdint>

namespace morvandell {

// Inclusive sample numbers; a range whose end lies before its start is empty.
struct SampleRange {
  int64_t First = 0;
  int64_t Last = -1;

  bool Empty() const { return Last < First; }
  int64_t Count() const { return Empty() ? 0 : Last - First + 1; }
  bool operator==(const SampleRange&) const = default;
};

}  // namespace morvandell
