// What every undo history shares: its error texts and the fresh copy of the samples.
#include "editing/undo_history.h"

#include <string>

#include "common/huge_pages.h"

namespace morvandell {

Error NoRoomForUndoCopy(size_t samples) {
  return Error{"Not enough memory for the undo copy of " + std::to_string(samples) +
               " samples: the recording is unchanged."};
}

Error NoRoomToRestoreUndoCopy(size_t samples) {
  return Error{"Not enough memory to restore the undo copy of " + std::to_string(samples) +
               " samples: the recording is unchanged."};
}

Result<std::vector<uint8_t>> FreshUndoCopy(std::span<const uint8_t> samples) {
  std::vector<uint8_t> copy;
  try {
    copy.reserve(samples.size());
  } catch (const std::bad_alloc&) {
    return NoRoomForUndoCopy(samples.size());
  }
  AdviseHugePages(copy.data(), copy.capacity());
  copy.assign(samples.begin(), samples.end());
  return copy;
}

}  // namespace morvandell
