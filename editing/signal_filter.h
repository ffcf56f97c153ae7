// The shape every repair filter fills in: its names and the function that changes the samples
// in place. How the window offers it (menu entry, redraws) is the window's own (ui/FilterMenu.h).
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
  // What both front ends call the filter: the window's "Tools" menu entry shows it, the help
  // of `morvandell-cli edit` quotes it.
  std::string_view Title;
  // Works on a range (the selection, or A:B on the command line) rather than the whole
  // recording; only such filters read the range passed to Apply.
  bool TakesRange = false;
  void (*Apply)(std::span<uint8_t> samples, SampleRange range) = nullptr;
};

}  // namespace morvandell
