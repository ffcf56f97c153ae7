#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editing/signal_filters.h"
#include "tests/unit/editing/filter_cases.h"

namespace morvandell {
namespace {

using namespace filter_test;

TEST(CleanSignal, FlattensAndSilencesAsTheScanReadsIt) {
  ExpectFilterResults(
      CleanSignal,
      {
          // 140 lies within 15 % of the 128 written at index 0, which spreads up to N - 2.
          {"constant 140", Runs({{12, 140}}), Runs({{10, 128}, {2, 140}})},
          // 200 does not; its one run above 128 never ends and is kept.
          {"constant 200", Runs({{12, 200}}), Runs({{1, 128}, {11, 200}})},
          // Index 0, then 200 at 1..40, 60 at 41..75, 200 at 76..85, 60 at 86..90: 0..40 go at
          // index 41, 41..76 at index 76 (taking the first sample of the new high run), and the
          // rest of that run, 77..85, stays.
          {"long runs", Runs({{1, 90}, {40, 200}, {35, 60}, {10, 200}, {5, 60}}),
           Runs({{77, 128}, {9, 200}, {5, 60}})},
          {"three samples", {200, 60, 200}, {128, 60, 200}},
          {"one sample", {40}, {128}},
          {"empty", {}, {}},
      });
}

}  // namespace
}  // namespace morvandell
