// The registry of repair filters: one line per filter, in the order of the "Tools" menu.
#include "editing/signal_filters.h"

namespace morvandell {
namespace {

constexpr const SignalFilter* kFilters[] = {
    &kReverseFilter, &kReverseRangeFilter, &kSymmetryFilter,
    &kCleanFilter,   &kRedrawFilter,       &kStretchFilter,
};

}  // namespace

const SignalFilter* FindFilterByName(std::string_view cli_name) {
  for (const SignalFilter* filter : kFilters)
    if (filter->CliName == cli_name) return filter;
  return nullptr;
}

std::span<const SignalFilter* const> RegisteredFilters() { return kFilters; }

}  // namespace morvandell
