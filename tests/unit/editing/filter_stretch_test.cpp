#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editing/signal_filters.h"
#include "tests/unit/editing/filter_cases.h"

namespace morvandell {
namespace {

using namespace filter_test;

TEST(StretchLevels, PushesPeaksToFixedLevelsAboutTheMiddle) {
  ExpectFilterResults(StretchLevels,
                      {
                          // hi 200, lo 60: gains 1.125 and 0.5, middle 130; 129 x 0.5 = 64.5 rounds
                          // to even. The last two samples are neither measured nor changed.
                          {"between 60 and 200",
                           {200, 131, 130, 129, 128, 100, 60, 255, 0},
                           {225, 147, 130, 64, 64, 50, 30, 255, 0}},
                          // lo 0 counts as 1 (middle 200 - 199 \ 2 = 101, gain 30): 29 and up go to
                          // the middle, 28 and below to 30.
                          {"a sample 0",
                           {0, 28, 29, 100, 101, 150, 200, 5, 5},
                           {30, 30, 101, 101, 101, 169, 225, 5, 5}},
                          // hi 255: 200 x 225 / 255 falls below the middle 192 and stops there.
                          {"high gain below one", {255, 200, 128, 9, 9}, {225, 192, 30, 9, 9}},
                          {"three samples", {0, 255, 255}, {30, 255, 255}},
                          {"two samples", {0, 255}, {0, 255}},
                          {"empty", {}, {}},
                      });
}

}  // namespace
}  // namespace morvandell
