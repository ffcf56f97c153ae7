/*
 * Tests the filter table. FindFilterByName maps each of the six command-line names to its entry
 * and matches case-sensitively. RegisteredFilters holds exactly those six. Calling through each
 * entry's Apply gives the same result as a direct call.
 */
#include "editing/signal_filters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace morvandell {
namespace {

TEST(SignalFilters, EveryCommandLineNameFindsItsFilter) {
  const struct {
    const char* name;
    const SignalFilter* filter;
  } cases[] = {{"reverse", &kReverseFilter},   {"reverse-range", &kReverseRangeFilter},
               {"symmetry", &kSymmetryFilter}, {"clean", &kCleanFilter},
               {"redraw", &kRedrawFilter},     {"stretch", &kStretchFilter}};
  for (const auto& c : cases) EXPECT_EQ(FindFilterByName(c.name), c.filter) << c.name;
  EXPECT_EQ(FindFilterByName("Reverse"), nullptr);
  EXPECT_EQ(RegisteredFilters().size(), std::size(cases));
}

TEST(SignalFilters, OnlyRangeFiltersReadTheRange) {
  for (const SignalFilter* filter : RegisteredFilters()) {
    std::vector<uint8_t> through_table{128, 200, 60, 200, 60, 128};
    std::vector<uint8_t> whole = through_table;
    // Every filter is given the range 1..2. Those that take a range must act like ReverseRange on
    // indexes 1..2. The others must give the same result as when passed {0, -1}, so they ignore
    // the range.
    filter->Apply(through_table, {1, 2}, {});
    if (filter->TakesRange)
      ReverseRange(whole, {1, 2});
    else
      filter->Apply(whole, {0, -1}, {});
    EXPECT_EQ(through_table, whole) << filter->CliName;
  }
}

}  // namespace
}  // namespace morvandell
