#include "audio/sample_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace morvandell {
namespace {

TEST(SampleConversion, WidthReductions) {
  const struct {
    int16_t sample;
    uint8_t value;
  } sixteen[] = {{0, 128}, {32767, 255}, {-32768, 0}, {256, 129}, {128, 129}, {-129, 127}};
  for (const auto& c : sixteen) EXPECT_EQ(Reduce16(c.sample), c.value) << c.sample;
  // The integer form against the rule itself, for every 16-bit value.
  for (int s = -32768; s <= 32767; ++s) {
    const double exact = std::nearbyint(128.0 + s * 128.0 / 32767.0);
    ASSERT_EQ(Reduce16(static_cast<int16_t>(s)), std::clamp(exact, 0.0, 255.0)) << s;
    ASSERT_EQ(Reduce16Bit{}.AboveCentre(static_cast<int16_t>(s)), exact > 128) << s;
  }
  // An 8-bit sample widened to 16 bits comes back unchanged.
  for (int v = 0; v < 256; ++v) EXPECT_EQ(Reduce16(static_cast<int16_t>((v - 128) * 256)), v);

  const struct {
    int32_t sample;
    int bits;
    uint8_t value;
  } wide[] = {{8388607, 24, 255},
              {-8388608, 24, 0},
              {0, 24, 128},
              {4194304, 24, 192},
              {std::numeric_limits<int32_t>::max(), 32, 255},
              {std::numeric_limits<int32_t>::min(), 32, 0},
              {-1073741824, 32, 64}};
  for (const auto& c : wide) EXPECT_EQ(ReduceInteger(c.sample, c.bits), c.value) << c.sample;

  const struct {
    float sample;
    uint8_t value;
  } floats[] = {{0.f, 128},
                {1.f, 255},
                {-1.f, 0},
                {0.5f, 192},
                {2.f, 255},
                {-3.f, 0},
                {1.f / 256.f, 128},  // 128.5 rounds to even
                {3.f / 256.f, 130},
                {std::nanf(""), 128},
                {std::numeric_limits<float>::infinity(), 255},
                {-std::numeric_limits<float>::infinity(), 0}};
  for (const auto& c : floats) EXPECT_EQ(ReduceFloat(c.sample), c.value) << c.sample;
}

TEST(SampleConversion, ConvertedLength) {
  const struct {
    int64_t frames;
    int rate;
    int64_t length;
  } cases[] = {{0, 22050, 0},
               {10, 22050, 10},
               {3, 44100, 1},
               {13, 48000, 5},
               {4, 11025, 8},
               {2, 8000, 5},
               {7, 0, -1},
               {-1, 22050, -1},
               {std::numeric_limits<int64_t>::max() / 100, 44100, -1},
               {200'000'002, 44100, 100'000'001}};
  for (const auto& c : cases) {
    EXPECT_EQ(ConvertedLength(c.frames, c.rate), c.length) << c.frames << " at " << c.rate;
  }
}

template <class Sample, class Reduce = KeepByte>
std::vector<uint8_t> Convert(int rate, const std::vector<Sample>& in, Reduce reduce = {}) {
  RateConverter<Sample, Reduce> converter(rate, static_cast<int64_t>(in.size()), reduce);
  converter.Push(in.data(), static_cast<int64_t>(in.size()));
  return converter.Finish();
}

TEST(SampleConversion, RateRules) {
  const struct {
    int rate;
    std::vector<uint8_t> in;
    std::vector<uint8_t> out;
  } cases[] = {
      // Unchanged at the store's own rate.
      {22050, {0, 128, 255, 7}, {0, 128, 255, 7}},
      // Pairs: the larger when the first is above 128, else the smaller; an odd last sample
      // makes no pair and is dropped.
      {44100, {200, 150, 100, 150, 128, 50, 7}, {200, 100, 50}},
      // Windows of 2 or 3 samples ([0,2) [2,4) [4,6) [6,8) [8,10) [10,13)); only as many
      // outputs as 14 samples at 48 kHz last (6), so the open last window is dropped.
      {48000,
       {200, 250, 100, 90, 129, 129, 128, 200, 60, 70, 140, 100, 250, 0},
       {250, 90, 129, 128, 60, 250}},
      // 96 kHz: windows of 4 or 5.
      {96000, {129, 1, 2, 3, 10, 20, 30, 40}, {129}},
      // Halfway values round to even (125.5 -> 126, 51.5 -> 52); the end holds.
      {11025, {100, 200, 51, 52}, {100, 150, 200, 126, 51, 52, 52, 52}},
      // 8 kHz: positions 0, 0.363, 0.726, then past the last sample.
      {8000, {0, 255}, {0, 93, 185, 255, 255}},
      {8000, {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Convert(c.rate, c.in), c.out) << c.rate;
}

constexpr int kRates[] = {8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000, 192000};

TEST(SampleConversion, PiecesGiveTheSameResultAsOneBlock) {
  std::mt19937 random(7);
  std::vector<uint8_t> in(10007);
  for (auto& v : in) v = static_cast<uint8_t>(random());
  for (int rate : kRates) {
    RateConverter<uint8_t, KeepByte> converter(rate, 0);
    size_t at = 0;
    while (at < in.size()) {
      const size_t n = std::min<size_t>(in.size() - at, 1 + random() % 37);
      converter.Push(in.data() + at, static_cast<int64_t>(n));
      at += n;
    }
    const std::vector<uint8_t> pieces = converter.Finish();
    EXPECT_EQ(pieces, Convert(rate, in)) << rate;
    EXPECT_EQ(static_cast<int64_t>(pieces.size()), ConvertedLength(10007, rate)) << rate;
  }
}

// Wide samples give what their 8-bit reductions would give, whether read one channel of
// several (stride) or alone.
TEST(SampleConversion, WideSamplesConvertLikeTheirReductions) {
  std::mt19937 random(5);
  std::vector<int16_t> stereo(2 * 4001);
  for (auto& v : stereo) v = static_cast<int16_t>(random());
  std::vector<float> floats(4001);
  for (auto& v : floats) v = static_cast<float>(random() % 2001) / 1000.f - 1.f;
  for (int rate : kRates) {
    std::vector<uint8_t> right_reduced;
    for (size_t i = 1; i < stereo.size(); i += 2) right_reduced.push_back(Reduce16(stereo[i]));
    RateConverter<int16_t, Reduce16Bit> right(rate, 4001);
    right.Push(stereo.data() + 1, 4001, 2);
    EXPECT_EQ(right.Finish(), Convert(rate, right_reduced)) << rate;

    std::vector<uint8_t> floats_reduced;
    for (float f : floats) floats_reduced.push_back(ReduceFloat(f));
    EXPECT_EQ(Convert(rate, floats, ReduceFloatSample{}), Convert(rate, floats_reduced)) << rate;
  }
}

// Both channels fed at once, in pieces of any length, give what a converter per channel gives,
// and the exact sum of each channel's squares; samples at the edges of the rules included.
TEST(SampleConversion, StereoPiecesConvertLikeEachChannelAlone) {
  std::mt19937 random(11);
  const int16_t edges[] = {-32768, 32767, 32640, 32639, 127, 128, -1, 0, -129, 255, 256};
  std::vector<int16_t> stereo(2 * 5003);
  for (auto& v : stereo)
    v = random() % 4 ? static_cast<int16_t>(random()) : edges[random() % std::size(edges)];
  for (int rate : kRates) {
    RateConverter<int16_t, Reduce16Bit> left(rate, 5003), right(rate, 5003);
    uint64_t power[2] = {0, 0};
    for (size_t at = 0; at < 5003;) {
      const size_t n = std::min<size_t>(5003 - at, 1 + random() % 300);
      PushStereo(left, right, stereo.data() + 2 * at, static_cast<int64_t>(n), power);
      at += n;
    }
    for (int c = 0; c < 2; ++c) {
      RateConverter<int16_t, Reduce16Bit> alone(rate, 5003);
      alone.Push(stereo.data() + c, 5003, 2);
      uint64_t squares = 0;
      for (size_t f = 0; f < 5003; ++f) squares += SampleSquare(stereo[2 * f + c]);
      EXPECT_EQ((c == 0 ? left : right).Finish(), alone.Finish()) << rate << " channel " << c;
      EXPECT_EQ(power[c], squares) << rate << " channel " << c;
    }
  }
}

}  // namespace
}  // namespace morvandell
