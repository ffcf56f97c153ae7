#include "blocks/block_bar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace morvandell {
namespace {

TEST(BlockBar, EmptyStoreOrBarGivesNoColumns) {
  const std::vector<uint8_t> empty{0};
  const std::vector<int16_t> marks{0};
  EXPECT_TRUE(ComputeBlockBar(empty, marks, 100).empty());
  const std::vector<uint8_t> wave(50, 200);
  EXPECT_TRUE(ComputeBlockBar(wave, marks, 0).empty());
}

TEST(BlockBar, SampleBandsGiveDotHalfOrFullBar) {
  struct Case {
    uint8_t sample;
    BarMark mark;
  };
  const Case cases[] = {
      {128, BarMark::QuietDot}, {118, BarMark::QuietDot}, {138, BarMark::QuietDot},
      {117, BarMark::HalfBar},  {140, BarMark::HalfBar},  {108, BarMark::HalfBar},
      {148, BarMark::HalfBar},  {107, BarMark::FullBar},  {149, BarMark::FullBar},
      {200, BarMark::FullBar},  {20, BarMark::FullBar}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> wave(11, c.sample);
    const std::vector<int16_t> marks(11, 0);
    const auto columns = ComputeBlockBar(wave, marks, 10);
    ASSERT_EQ(columns.size(), 10u);
    EXPECT_EQ(columns[3].Mark, c.mark) << int(c.sample);
  }
}

TEST(BlockBar, OneColumnPerStretchOfSamples) {
  // A bar w wide over 1000 w + 1 samples shows samples 0, 1000, 2000, ...
  constexpr int kWidth = 7;
  std::vector<uint8_t> wave(1000 * kWidth + 1, 128);
  std::vector<int16_t> marks(wave.size(), 0);
  wave[3000] = 200;
  wave[2999] = 140;  // between columns: not shown
  wave[3001] = 140;
  marks[5000] = -1;
  const auto columns = ComputeBlockBar(wave, marks, kWidth);
  ASSERT_EQ(columns.size(), size_t{kWidth});
  for (int x = 0; x < kWidth; ++x) {
    EXPECT_EQ(columns[x].Mark, x == 3 ? BarMark::FullBar : BarMark::QuietDot) << x;
    EXPECT_EQ(columns[x].ErrorMarked, x == 5) << x;
  }
}

TEST(BlockBar, ErrorMarkIsTakenAtTheRoundedPosition) {
  // 5 samples over 8 columns: column x stands at p = x / 2; the mark is read at p rounded half
  // to even, so only columns 3, 4 and 5 (p = 1.5, 2, 2.5) see the mark at 2.
  const std::vector<uint8_t> wave(5, 200);
  std::vector<int16_t> marks(5, 0);
  marks[2] = -1;
  const auto columns = ComputeBlockBar(wave, marks, 8);
  ASSERT_EQ(columns.size(), 8u);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(columns[x].ErrorMarked, x >= 3 && x <= 5) << x;
}

TEST(BlockBar, ClickScrollValue) {
  // 32768 samples: the scroll ratio is exactly 1 sample per step.
  constexpr int64_t kLast = 32767;
  constexpr double kRatio = 1.0;
  EXPECT_EQ(BlockBarScrollValue(0, 787, kLast, kRatio), 0);
  EXPECT_EQ(BlockBarScrollValue(100, 787, kLast, kRatio), 4163);   // floor(100 * 41.635...)
  EXPECT_EQ(BlockBarScrollValue(787, 787, kLast, kRatio), 32767);  // the right edge
  EXPECT_EQ(BlockBarScrollValue(10, 787, 0, 0), -1);               // nothing loaded
  // A long recording's bar holds a position per sample: the right edge is its last one.
  EXPECT_EQ(BlockBarScrollValue(787, 787, 1'000'000, 1.0), 1'000'000);
  // The column covering a sample: 1000 samples a column here.
  const struct {
    int64_t sample;
    int column;
  } columns[] = {{0, 0}, {999, 0}, {1000, 1}, {786'999, 786}, {1'000'000, 1000}};
  for (const auto& c : columns) EXPECT_EQ(BlockBarColumnOf(c.sample, 1000, 1'000'000), c.column);
}

}  // namespace
}  // namespace morvandell
