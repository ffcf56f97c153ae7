#include "decoder/convert_zx81.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "blocks/block_texts.h"
#include "zx81_test_signal.h"

namespace morvandell {
namespace {

using namespace zx81_test;

constexpr const char* kNoName = "00000000";  // a first byte of 0

Decoded DecodeTrains(const Signal& signal, int64_t threshold = kThreshold) {
  return Decode(&ConvertZX81, signal.Store(), threshold);
}

TEST(ConvertZX81, PulseCountsOfTrainsGiveBits) {
  const struct {
    std::vector<int> trains;
    const char* bits;
  } cases[] = {
      {{4, 9}, "01"},
      {{5, 6}, "01"},
      {{1, 20}, "01"},
      {{25}, "10"},  // the 20th pulse ends a train; the last 5 pulses form the next one
      {{9, 4, 9, 4, 9, 4, 9, 4, 9}, "101010101"},
  };
  for (const auto& c : cases) {
    Signal signal;
    signal.TrainsOfByte(0);
    for (int pulses : c.trains) signal.Train(pulses);
    const Decoded decoded = DecodeTrains(signal);
    ASSERT_TRUE(decoded.file) << c.bits;
    EXPECT_EQ(*decoded.file, ProgramArray(std::string(kNoName) + c.bits)) << c.bits;
  }
}

TEST(ConvertZX81, NineteenSamplesBelowTheThresholdEndATrain) {
  // Three pulses, `below` samples below the threshold after the third, three more pulses.
  const struct {
    int below;
    const char* bits;
  } cases[] = {{21, "00"}, {20, "1"}};
  for (const auto& c : cases) {
    Signal signal;
    signal.TrainsOfByte(0).Train(3, 0).Below(c.below - kUnexamined).Train(3);
    const Decoded decoded = DecodeTrains(signal);
    ASSERT_TRUE(decoded.file);
    EXPECT_EQ(*decoded.file, ProgramArray(std::string(kNoName) + c.bits)) << c.below;
  }
}

TEST(ConvertZX81, PacksBitsAndSplitsTheName) {
  const struct {
    std::vector<uint8_t> bytes;  // recorded as trains of 4 and 9
    std::string extra_bits;
    const char* name;
    const char* length;
    std::vector<uint8_t> file;  // empty: no block file
  } cases[] = {
      // 13 bits: two bytes and a third of 0.
      {{0x00}, "10101", "", "2b", {0x00, 0xA8, 0x00}},
      // 64 bits: exactly eight bytes. The selection ends in the pause of the last train,
      // which ends the scan: no closing 0 bit follows it.
      {{0, 1, 2, 3, 4, 5, 6, 7}, "", "", "7b", {0, 1, 2, 3, 4, 5, 6, 7}},
      // "AB": the inverse bit ends the name; the file starts after it.
      {{0x26, 0xA7, 0x10, 0x11}, "", "AB.p", "4b", {0x10, 0x11, 0x00}},
      // A name that never ends takes every byte and removes none.
      {{0x26, 0x27, 0x28}, "", "ABC .p", "3b", {0x26, 0x27, 0x28, 0x00}},
      {{0x2D, 0x2A, 0x31, 0x31, 0x34, 0x76}, "", "HELLON/L.p", "6b", {}},
      // A name of the only byte leaves a single 0: no file.
      {{0xA6}, "", "A.p", "1b", {}},
  };
  for (const auto& c : cases) {
    Signal signal;
    for (uint8_t byte : c.bytes) signal.TrainsOfByte(byte);
    for (char bit : c.extra_bits) signal.Train(bit == '1' ? 9 : 4);
    const Decoded decoded = DecodeTrains(signal);
    ASSERT_EQ(decoded.list.size(), 1u);
    const BlockEntry& entry = *decoded.list.At(1);
    EXPECT_EQ(TypeText(entry), "ZX81 DATAs:");
    EXPECT_EQ(CodesText(entry), "P File");
    EXPECT_EQ(NameText(entry), c.name);
    EXPECT_EQ(LengthText(entry), c.length) << c.name;
    EXPECT_EQ(entry.Key, "DTA1");
    EXPECT_EQ(TagText(entry), "5");
    if (c.file.empty())
      EXPECT_FALSE(decoded.file) << c.name;
    else
      EXPECT_EQ(decoded.file.value_or(std::vector<uint8_t>{}), c.file) << c.name;
  }
}

TEST(ConvertZX81, SelectionWithoutAPulseGivesOneZeroBit) {
  Signal signal;
  signal.Below(100);
  const Decoded decoded = DecodeTrains(signal);
  ASSERT_EQ(decoded.list.size(), 1u);
  EXPECT_EQ(LengthText(*decoded.list.At(1)), "1b");
  EXPECT_EQ(NameText(*decoded.list.At(1)), "");
  EXPECT_EQ(decoded.file, (std::vector<uint8_t>{0, 0}));
}

TEST(ConvertZX81, ThresholdOutsideTheByteRangeIsClamped) {
  // Pulses at 255 are signal for every threshold up to 255; 300 must not wrap round to 44.
  Signal signal;
  signal.TrainsOfByte(0).TrainsOfByte(0x55);
  SampleStore store = signal.Store();
  for (uint8_t& sample : store.WaveData)
    if (sample == kHigh) sample = 255;
  const struct {
    int64_t given;
    int64_t clamped;
  } cases[] = {{300, 255}, {1 << 20, 255}, {-5, 0}};
  for (const auto& c : cases) {
    const Decoded given = Decode(&ConvertZX81, store, c.given);
    const Decoded clamped = Decode(&ConvertZX81, store, c.clamped);
    EXPECT_EQ(given.file, clamped.file) << c.given;
    EXPECT_EQ(LengthText(*given.list.At(1)), LengthText(*clamped.list.At(1))) << c.given;
  }
  EXPECT_EQ(Decode(&ConvertZX81, store, 300).file, (std::vector<uint8_t>{0x00, 0x55, 0x00}));
}

// Runs the decoder on `store` in a folder that already holds the files of an earlier run.
struct RunOverEarlierFiles {
  explicit RunOverEarlierFiles(const SampleStore& store, SampleSelection selection) {
    for (const char* key : {"DTA1", "DTA7"})
      EXPECT_TRUE(folder.Write(key, std::vector<uint8_t>{1, 2, 3}).ok());
    BlockEntry earlier;
    earlier.Key = "DTA7";
    list.Append(earlier);
    status = ConvertZX81(store, selection, kThreshold, list, folder);
  }
  BlockFolder folder = BlockFolder::Create().value();
  BlockList list;
  Status status;
};

TEST(ConvertZX81, RunReplacesEarlierBlockFiles) {
  Signal signal;
  signal.TrainsOfByte(0).TrainsOfByte(0x42);
  const SampleStore store = signal.Store();
  const RunOverEarlierFiles run(store, AllOf(store));
  EXPECT_TRUE(run.status.ok());
  EXPECT_FALSE(run.folder.Exists("DTA7"));
  EXPECT_EQ(run.folder.Read("DTA1").value(), (std::vector<uint8_t>{0x00, 0x42, 0x00}));
  ASSERT_EQ(run.list.size(), 1u);
}

TEST(ConvertZX81, SelectionEnds) {
  Signal signal;
  signal.TrainsOfByte(0).TrainsOfByte(0x42);
  SampleStore store = signal.Store();

  // An end not set: nothing happens at all.
  const RunOverEarlierFiles unset(store, {1, std::nullopt});
  EXPECT_EQ(unset.list.size(), 1u);
  EXPECT_TRUE(unset.folder.Exists("DTA7"));

  // An end before the start, or a selection beyond the recording: nothing is decoded.
  const int64_t after_end = static_cast<int64_t>(store.WaveData.size()) + 10;
  for (auto [start, end] : {std::pair<int64_t, int64_t>{50, 10}, {after_end, after_end + 5}}) {
    const RunOverEarlierFiles run(store, {start, end});
    EXPECT_TRUE(run.status.ok());
    EXPECT_TRUE(run.list.empty()) << start;
    EXPECT_FALSE(run.folder.Exists("DTA1")) << start;
    EXPECT_FALSE(run.folder.Exists("DTA7")) << start;
  }

  // An end beyond the recording reads up to its last sample.
  EXPECT_EQ(Decode(&ConvertZX81, store, kThreshold, SampleSelection{1, after_end}).file,
            (std::vector<uint8_t>{0x00, 0x42, 0x00}));
}

}  // namespace
}  // namespace morvandell
