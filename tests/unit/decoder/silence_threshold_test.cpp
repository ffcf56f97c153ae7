#include "decoder/silence_threshold.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/spectrum_signal.h"

namespace morvandell {
namespace {

using testing::HeaderBody;
using testing::SquareTape;
using testing::TapBody;

// Two blocks with a second of silence after each, hiss of standard deviation 7 added to every
// sample when asked.
std::vector<uint8_t> Tape(bool hiss, int amplitude = 100) {
  SquareTape tape(amplitude);
  tape.Silence(22050);
  tape.Block(HeaderBody("threshold ", 3));
  tape.Block(TapBody(0xFF, {1, 2, 3}));
  std::vector<uint8_t> samples = tape.samples();
  if (hiss) {
    const std::vector<uint8_t> noise = testing::Hiss(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<uint8_t>(std::clamp(samples[i] + noise[i] - 128, 0, 255));
  }
  return samples;
}

TEST(ChooseSilenceThreshold, KeepsTheDefaultUnlessHissReachesIt) {
  EXPECT_EQ(ChooseSilenceThreshold({}), 140);
  EXPECT_EQ(ChooseSilenceThreshold(std::vector<uint8_t>(100000, 128)), 140);
  EXPECT_EQ(ChooseSilenceThreshold(Tape(false)), 140);
  // A weak clean signal peaking at 148: the middle between silence and its peaks.
  EXPECT_EQ(ChooseSilenceThreshold(Tape(false, 20)), 138);
  EXPECT_EQ(ChooseSilenceThreshold(testing::Hiss(100000)), 140);  // hiss alone: one class
  // A quiet one peaking at 137 never reaches the default: the middle again.
  EXPECT_EQ(ChooseSilenceThreshold(Tape(false, 9)), 132);
}

// Bursts of pulses that rest at 150 between them, as a recording coupled through a capacitor
// does: the windows' peaks are all the pulses', so only the samples show the rest.
TEST(ChooseThresholdOverRest, RisesAboveTheRestBetweenBursts) {
  std::vector<uint8_t> samples(22050, 128);
  for (int burst = 0; burst < 2000; ++burst) {
    for (int pulse = 0; pulse < 4; ++pulse) {
      samples.insert(samples.end(), 3, 230);
      samples.insert(samples.end(), 3, 40);
    }
    samples.insert(samples.end(), 30, 150);
  }
  const int32_t threshold = ChooseThresholdOverRest(samples);
  EXPECT_GT(threshold, 150);
  EXPECT_LT(threshold, 230);
  // Square waves rest at silence: no change.
  EXPECT_EQ(ChooseThresholdOverRest(Tape(false)), 140);
}

TEST(ChooseSilenceThreshold, RisesAboveHissButStaysUnderTheSignal) {
  const std::vector<uint8_t> noisy = Tape(true);
  const int32_t threshold = ChooseSilenceThreshold(noisy);
  // Hiss of deviation 7 peaks near 128 + 4 x 7 over a second; the waves reach 228.
  EXPECT_GT(threshold, 155);
  EXPECT_LT(threshold, 190);
  size_t loud_between_blocks = 0;
  for (size_t i = 0; i < 22050; ++i) loud_between_blocks += noisy[i] >= threshold;
  EXPECT_LT(loud_between_blocks, 3u);
}

}  // namespace
}  // namespace morvandell
