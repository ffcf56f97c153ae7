// Advice for large buffers that are written once from start to end (a store, a pulse list): in
// 2 MB pages the system needs far fewer page faults to provide them.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace morvandell {

// Only advice, on the whole 2 MB pages inside the buffer; failure changes nothing.
inline void AdviseHugePages(void* data, size_t bytes) {
  constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
  const auto begin = (reinterpret_cast<uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
  const auto end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kHugePage - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace morvandell
