// Column extents from the block summary agree with a plain scan of the samples.
#include "editing/wave_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace morvandell {
namespace {

ColumnExtent Scan(const std::vector<uint8_t>& wave, const std::vector<int16_t>& marks,
                  int64_t first, int64_t end) {
  ColumnExtent extent;
  for (int64_t i = std::max<int64_t>(first, 0); i < std::min<int64_t>(end, wave.size()); ++i) {
    extent.Low = std::min(extent.Low, wave[size_t(i)]);
    extent.High = std::max(extent.High, wave[size_t(i)]);
    extent.Marked = extent.Marked || (size_t(i) < marks.size() && marks[size_t(i)] != 0);
  }
  return extent;
}

TEST(WaveSummary, ExtentsMatchAPlainScan) {
  std::mt19937 random(3);
  std::vector<uint8_t> wave(10'000);
  for (uint8_t& v : wave) v = uint8_t(100 + random() % 50);
  std::vector<int16_t> marks(wave.size(), 0);
  wave[3000] = 7;    // inside a whole block
  wave[5121] = 250;  // just past a block boundary
  marks[7777] = -1;
  marks.resize(9000);  // marks shorter than the samples count as clear past their end

  WaveSummary summary;
  summary.Build(wave, marks);
  ASSERT_TRUE(summary.BuiltFor(wave.size()));
  const struct {
    int64_t first, end;
  } ranges[] = {{0, 10'000},  {2999, 3001},   {256, 512}, {300, 5122},      {5122, 9999},
                {7000, 8000}, {9500, 20'000}, {-5, 3},    {10'000, 10'500}, {4000, 4000}};
  for (const auto& r : ranges) {
    const ColumnExtent got = summary.Extent(wave, marks, r.first, r.end);
    const ColumnExtent want = Scan(wave, marks, r.first, r.end);
    EXPECT_EQ(got.Low, want.Low) << r.first << ".." << r.end;
    EXPECT_EQ(got.High, want.High) << r.first << ".." << r.end;
    EXPECT_EQ(got.Marked, want.Marked) << r.first << ".." << r.end;
  }
  EXPECT_TRUE(summary.Extent(wave, marks, 4000, 4000).IsEmpty());

  // A summary of another length is not used: the samples are scanned instead.
  wave.resize(9000);
  EXPECT_FALSE(summary.BuiltFor(wave.size()));
  wave[3000] = 100;
  EXPECT_EQ(summary.Extent(wave, marks, 0, 9000).Low, Scan(wave, marks, 0, 9000).Low);
}

}  // namespace
}  // namespace morvandell
