// The shape every repair filter fills in: its command-line name and the function that changes
// the samples in place. How a front end offers it (menu entry, redraws, help text) is its own.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace morvandell {

// Inclusive sample indexes; a range whose end lies before its start is empty.
struct SampleRange {
  int64_t First = 0;
  int64_t Last = -1;
};

struct SignalFilter {
  std::string_view CliName;  // `morvandell-cli edit --NAME`
  // Works on a range (the selection, or A:B on the command line) rather than the whole
  // recording; only such filters read the range passed to Apply.
  bool TakesRange = false;
  void (*Apply)(std::span<uint8_t> samples, SampleRange range) = nullptr;
};

}  // namespace morvandell
