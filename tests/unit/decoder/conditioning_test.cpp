#include "decoder/conditioning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace morvandell {
namespace {

constexpr double kRate = 22050;

// A 1 kHz tone whose level is `level(t)`, over 50 Hz hum of amplitude 30 and a DC shift of 25.
template <class Level>
std::vector<uint8_t> ToneOverHum(double seconds, Level level) {
  std::vector<uint8_t> samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double v = 128 + 25 + 30 * std::sin(2 * std::numbers::pi * 50 * t) +
                     level(t) * std::sin(2 * std::numbers::pi * 1000 * t);
    samples[i] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
  }
  return samples;
}

// The largest distance from the centre over samples [from, to) seconds.
int PeakBetween(const std::vector<uint8_t>& samples, double from, double to) {
  int peak = 0;
  for (auto i = static_cast<size_t>(from * kRate); i < static_cast<size_t>(to * kRate); ++i)
    peak = std::max(peak, std::abs(samples[i] - 128));
  return peak;
}

TEST(ConditionedCopy, TakesOutHumAndDcAndEvensOutTheLevel) {
  // Silence (hum only) until 0.5 s, the tone at 40 until 1.5 s with a dip to 8 from 1.0 s to
  // 1.04 s, then silence again.
  const auto level = [](double t) {
    if (t < 0.5 || t >= 1.5) return 0.0;
    return t >= 1.0 && t < 1.04 ? 8.0 : 40.0;
  };
  const std::vector<uint8_t> samples = ToneOverHum(2.0, level);
  const std::vector<uint8_t> copy = ConditionedCopy(samples);
  ASSERT_EQ(copy.size(), samples.size());
  // The hum and the shift are gone where there is no tone.
  EXPECT_LE(PeakBetween(copy, 0.1, 0.45), 4);
  EXPECT_LE(PeakBetween(copy, 1.6, 1.9), 4);
  // The tone comes out at the conditioned level, in the dip as outside it.
  EXPECT_NEAR(PeakBetween(copy, 0.6, 0.9), kConditionedPeak, 8);
  EXPECT_NEAR(PeakBetween(copy, 1.01, 1.03), kConditionedPeak, 12);
  EXPECT_NEAR(PeakBetween(copy, 1.1, 1.4), kConditionedPeak, 8);
}

TEST(ConditionedCopy, ADropoutInARecordingWithoutSilenceIsRaisedToo) {
  // The tone from start to end: the quietest stretch is the tape's own level, not hiss. A dip
  // to 0.4 of the level lies over the quiet level and is raised.
  const auto level = [](double t) { return t >= 1.0 && t < 1.04 ? 16.0 : 40.0; };
  const std::vector<uint8_t> copy = ConditionedCopy(ToneOverHum(2.0, level));
  EXPECT_NEAR(PeakBetween(copy, 1.01, 1.03), kConditionedPeak, 12);
  EXPECT_NEAR(PeakBetween(copy, 1.1, 1.9), kConditionedPeak, 8);
}

TEST(ConditionedCopy, HeavyHissBetweenBlocksStaysFarUnderTheWaves) {
  // A square wave at 60 from 0.5 s to 1.5 s, under hiss whose peaks reach 0.8 of it
  // everywhere. Taken by its peaks alone, the hiss came out as loud as the waves.
  std::mt19937 random(5);
  std::normal_distribution<double> hiss(0, 16);
  std::vector<uint8_t> samples(static_cast<size_t>(2.0 * kRate));
  for (size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double wave = t >= 0.5 && t < 1.5 ? (std::fmod(t * 1000, 1.0) < 0.5 ? 60 : -60) : 0;
    samples[i] = static_cast<uint8_t>(std::clamp(std::lround(128 + wave + hiss(random)), 0L, 255L));
  }
  const std::vector<uint8_t> copy = ConditionedCopy(samples);
  EXPECT_LE(PeakBetween(copy, 0.1, 0.45), kConditionedPeak / 3);
  EXPECT_LE(PeakBetween(copy, 1.55, 1.9), kConditionedPeak / 3);
  EXPECT_GE(PeakBetween(copy, 0.6, 1.4), kConditionedPeak * 3 / 4);
}

TEST(ConditionedCopy, EmptyAndSilentInputsGiveTheCentreLine) {
  EXPECT_TRUE(ConditionedCopy({}).empty());
  const std::vector<uint8_t> flat(1000, 77);
  EXPECT_EQ(ConditionedCopy(flat), std::vector<uint8_t>(1000, 128));
}

}  // namespace
}  // namespace morvandell
