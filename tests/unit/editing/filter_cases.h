// Shared by the filter tests: recordings written as runs of one level, and a table of
// recordings with what a filter must make of them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "common/progress.h"

namespace morvandell::filter_test {

// Runs({{5, 200}, {5, 60}}): five samples of 200, then five of 60.
inline std::vector<uint8_t> Runs(std::initializer_list<std::pair<int, uint8_t>> runs) {
  std::vector<uint8_t> samples;
  for (const auto& [count, level] : runs) samples.insert(samples.end(), count, level);
  return samples;
}

inline std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> samples;
  for (const auto& part : parts) samples.insert(samples.end(), part.begin(), part.end());
  return samples;
}

struct FilterCase {
  const char* what;
  std::vector<uint8_t> samples;
  std::vector<uint8_t> expected;
};

inline void ExpectFilterResults(bool (*filter)(std::span<uint8_t>, const Progress&),
                                std::initializer_list<FilterCase> cases) {
  for (const FilterCase& c : cases) {
    std::vector<uint8_t> samples = c.samples;
    EXPECT_TRUE(filter(samples, {})) << c.what;
    EXPECT_EQ(samples, c.expected) << c.what;
  }
}

}  // namespace morvandell::filter_test
