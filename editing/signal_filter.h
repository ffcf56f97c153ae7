// The shape every repair filter fills in: its command-line name and the function that changes
// the samples in place, reporting its progress. How a front end offers it (menu entry, redraws,
// help text) is its own.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/progress.h"
#include "common/sample_range.h"

namespace morvandell {

struct SignalFilter {
  std::string_view CliName;  // `morvandell-cli edit --NAME`
  // Works on a range (the selection, or A:B on the command line) rather than the whole
  // recording; only such filters read the range passed to Apply.
  bool TakesRange = false;
  // Returns false when `progress` was told to stop; the samples are then partly changed.
  bool (*Apply)(std::span<uint8_t> samples, SampleRange range, const Progress& progress) = nullptr;
};

}  // namespace morvandell
