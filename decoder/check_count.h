// How many blocks of a decoded list have a right and a wrong checksum: the measure by which
// levels, channels and conditioned decodings are compared.
#pragma once

#include "blocks/block_list.h"

namespace morvandell {

struct CheckCount {
  int ok = 0;
  int bad = 0;
  // More right checksums win, then fewer wrong ones.
  bool BetterThan(const CheckCount& other) const {
    return ok != other.ok ? ok > other.ok : bad < other.bad;
  }
  // Every block was read: some checksum holds and none fails.
  bool Clean() const { return ok > 0 && bad == 0; }
};

inline CheckCount CountChecks(const BlockList& list) {
  CheckCount count;
  for (const BlockEntry& entry : list) {
    if (entry.Check == BlockCheck::Ok) ++count.ok;
    if (entry.Check == BlockCheck::Bad) ++count.bad;
  }
  return count;
}

}  // namespace morvandell
