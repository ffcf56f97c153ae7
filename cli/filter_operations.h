// The `edit` operations of the repair filters, one per row of the filter table: `--NAME` runs
// the filter of the "Tools" menu entry over the whole recording, or over A:B for a filter that
// works on the selection.
#pragma once

#include <span>

#include "cli/edit_operations.h"
#include "editing/signal_filter.h"

namespace morvandell::cli {

// One row per filter, in the filter table's order.
std::span<const EditOperation> FilterOperations();

// Runs the filter over the recording; a filter that takes a range works on A..B, refused when
// B lies past the last sample.
Status ApplyFilter(const SignalFilter& filter, const EditArguments& arguments, Session& session);

}  // namespace morvandell::cli
