#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editing/signal_filters.h"
#include "tests/unit/editing/filter_cases.h"

namespace morvandell {
namespace {

using namespace filter_test;

TEST(CorrectSymmetry, CentresEachFallingEdgeOn128) {
  ExpectFilterResults(
      CorrectSymmetry,
      {
          // Peak 200, trough 100: offset 128 - 50 - 100 = -22; the rise after the trough stays.
          {"falling edge", {128, 200, 180, 150, 100, 110, 128}, {128, 178, 158, 128, 78, 110, 128}},
          // Offset 1: the peak's sum 256 is stored as 255.
          {"full-scale drop", {128, 255, 0, 128, 128}, {128, 255, 1, 128, 128}},
          // After the first edge 20 has become 68, so 30 is no peak; read unchanged, it would be
          // one and the edge 30, 10 would move to 138, 118.
          {"reads corrected samples",
           {128, 140, 20, 30, 10, 60, 128, 128},
           {128, 188, 68, 30, 10, 60, 128, 128}},
          {"peak without a trough", {128, 200, 150, 100, 90, 80}, {128, 200, 150, 100, 90, 80}},
          // The scan covers 1 to N - 2: with four samples only index 1 is looked at.
          {"four samples", {100, 200, 50, 200}, {100, 200, 50, 200}},
          {"three samples", {100, 20, 200}, {100, 20, 200}},
          {"empty", {}, {}},
      });
}

}  // namespace
}  // namespace morvandell
