#include "blocks/tzx_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "blocks/tap_writer.h"
#include "tests/support/block_map.h"

namespace morvandell {
namespace {

using namespace block_test;

// The 10-byte header (version 1.13) and the 27-byte text description every image starts with.
const Bytes kImageStart = {'Z',  'X',  'T', 'a', 'p', 'e', '!', 0x1A, 0x01, 0x0D,  //
                           0x30, 0x19, 'C', 'r', 'e', 'a', 't', 'e',  'd',  ' ',  'w',
                           'i',  't',  'h', ' ', ' ',  //
                           'M',  'o',  'r', 'v', 'a', 'n', 'd', 'e',  'l',  'l',  '.'};

TEST(TzxWriter, GoldenImages) {
  const Bytes header = Pattern(19, 0x00);
  const Bytes large = Pattern(40000, 0x55);
  const Bytes code = Pattern(300, 0x11);
  const struct {
    const char* name;
    std::vector<Item> items;
    Bytes blocks;  // what follows the header and the text description
  } cases[] = {
      {"silence of 3000 ms", {Silence("SIL1", 3000)}, {0x20, 0xB8, 0x0B}},
      {"header of 19 bytes",
       {Data("DTA0", header)},
       Concat({{0x10, 0xB8, 0x0B, 0x13, 0x00}, header})},
      {"block of 40000 bytes",
       {Data("DTA0", large)},
       Concat({{0x10, 0xB8, 0x0B, 0x40, 0x9C}, large})},
      {"pauses of 0 ms up to the largest a pause block holds",
       {Silence("SIL1", 0), Silence("SIL2", 40000), Silence("SIL3", 1002), Silence("SIL7", 65535)},
       {0x20, 0x00, 0x00, 0x20, 0x40, 0x9C, 0x20, 0xEA, 0x03, 0x20, 0xFF, 0xFF}},
      {"list order, a 3000 ms pause on every data block",
       {Data("DTA5", code), Silence("SIL2", 1000), Data("DTA2", header)},
       Concat({{0x10, 0xB8, 0x0B, 0x2C, 0x01},
               code,
               {0x20, 0xE8, 0x03},
               {0x10, 0xB8, 0x0B, 0x13, 0x00},
               header})},
      {"empty list: 37 bytes", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Tape tape = TapeOf(c.items);
    const Result<TapeImage> image = Make_TZX(tape.list, tape.blocks);
    ASSERT_TRUE(image.ok()) << image.error().message;
    EXPECT_TRUE(image.value().warnings.empty());
    EXPECT_EQ(image.value().bytes, Concat({kImageStart, c.blocks}));
  }
}

TEST(TzxWriter, LeftOutEntriesAndClampedPausesAreNamed) {
  const Bytes first = Pattern(19, 0x01);
  const Tape tape = TapeOf({Data("DTA0", first), Silence("SIL2", 70000), Data("DTA1", std::nullopt),
                            Silence("SIL4", -5), Data("DTA2", Pattern(65536, 0x03)),
                            Silence("SIL6", std::numeric_limits<int64_t>::max())});
  const Result<TapeImage> image = Make_TZX(tape.list, tape.blocks);
  ASSERT_TRUE(image.ok()) << image.error().message;
  EXPECT_EQ(image.value().warnings,
            (Warnings{"Entry 2 (SIL2): pause of 70000 ms clamped to 65535 ms.",
                      "Entry 3 (DTA1): no block file, left out of the image.",
                      "Entry 4 (SIL4): pause of -5 ms clamped to 0 ms.",
                      "Entry 5 (DTA2): block of 65536 bytes is over 65535, left out of the image.",
                      "Entry 6 (SIL6): pause of 9223372036854775807 ms clamped to 65535 ms."}));
  EXPECT_EQ(image.value().bytes, Concat({kImageStart,
                                         {0x10, 0xB8, 0x0B, 0x13, 0x00},
                                         first,
                                         {0x20, 0xFF, 0xFF, 0x20, 0x00, 0x00, 0x20, 0xFF, 0xFF}}));
}

// Recording entries (stretches with no block found): a recording whose pulses were dropped
// leaves nothing; the others keep their pulses at their lengths.
Tape RecordingsTape(const std::vector<Item>& items) {
  Tape tape = TapeOf(items);
  for (BlockEntry& entry : tape.list) {
    if (entry.IsSilence() || entry.Key == "DTA9") continue;
    entry.Recording = true;
    entry.FirstSample = 0;
    entry.LastSample = 33074;  // 1.5 seconds
  }
  return tape;
}

// By default each is a direct recording block: 159 T-states a sample (the store's rate), no
// pause of its own, the samples in its last byte, then one bit a sample from bit 7, the first
// pulse high and a low sample after a last high one. The image stays version 1.13.
TEST(TzxWriter, RecordingsAreDirectRecordingBlocks) {
  const Bytes header = Pattern(19, 0x00);
  const struct {
    const char* name;
    Bytes pulses;
    Bytes block;
  } cases[] = {
      {"3 high, 2 low, 10 high, then low",
       {3, 2, 10},
       {0x15, 0x9F, 0x00, 0x00, 0x00, 0x08, 0x02, 0x00, 0x00, 0xE7, 0xFE}},
      {"a long pulse of 20 samples fills whole bytes: 6 samples in the last one",
       {5, 0, 0x14, 0x00, 0x00, 0x00, 4},
       {0x15, 0x9F, 0x00, 0x00, 0x00, 0x06, 0x04, 0x00, 0x00, 0xF8, 0x00, 0x00, 0x78}},
      {"ending low already: nothing added",
       {8, 2, 1, 3},
       {0x15, 0x9F, 0x00, 0x00, 0x00, 0x06, 0x02, 0x00, 0x00, 0xFF, 0x20}},
      {"no whole pulse: no block", {0, 0x14, 0x00}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Tape tape = RecordingsTape({Data("DTA0", c.pulses), Data("DTA1", std::nullopt),
                                      Silence("SIL3", 1000), Data("DTA9", header)});
    const Result<TapeImage> image = Make_TZX(tape.list, tape.blocks);
    ASSERT_TRUE(image.ok()) << image.error().message;
    EXPECT_TRUE(image.value().warnings.empty());
    EXPECT_EQ(image.value().data_blocks, 1u);
    EXPECT_EQ(
        image.value().bytes,
        Concat({kImageStart, c.block, {0x20, 0xE8, 0x03}, {0x10, 0xB8, 0x0B, 0x13, 0x00}, header}));
  }
}

// A recording longer than the 24-bit length of one block (over 100 minutes) goes on in a
// second block; only the last one has a part byte.
TEST(TzxWriter, ARecordingLongerThanABlockHoldsGoesOnInTheNext) {
  constexpr uint32_t kSamples = 0xFFFFFF * 8 + 8 + 3;
  const Bytes pulses = {0, kSamples & 0xFF, (kSamples >> 8) & 0xFF, (kSamples >> 16) & 0xFF,
                        kSamples >> 24};
  const Tape tape = RecordingsTape({Data("DTA0", pulses)});
  const Result<TapeImage> image = Make_TZX(tape.list, tape.blocks);
  ASSERT_TRUE(image.ok()) << image.error().message;
  const Bytes& bytes = image.value().bytes;
  const size_t first = kImageStart.size();
  ASSERT_EQ(bytes.size(), first + 9 + 0xFFFFFF + 9 + 2);
  EXPECT_EQ(Bytes(bytes.begin() + first, bytes.begin() + first + 9),
            (Bytes{0x15, 0x9F, 0x00, 0x00, 0x00, 0x08, 0xFF, 0xFF, 0xFF}));
  const size_t second = first + 9 + 0xFFFFFF;
  EXPECT_EQ(bytes[second - 1], 0xFF);
  EXPECT_EQ(Bytes(bytes.begin() + second, bytes.end()),
            (Bytes{0x15, 0x9F, 0x00, 0x00, 0x00, 0x04, 0x02, 0x00, 0x00, 0xFF, 0xE0}));
}

// Asked for, each is a CSW recording block at the store's rate, run-length coded however long,
// and an image that holds one is version 1.20 and says once that some readers refuse it. A TAP
// cannot hold a recording and says so.
TEST(TzxWriter, CswRecordingsMakeAVersion120Image) {
  const Bytes pulses = {10, 20, 0, 0x10, 0x27, 0x00, 0x00, 5};  // 4 pulses, one of 10000
  const Bytes long_recording(70000, 3);
  const Bytes header = Pattern(19, 0x00);
  const Tape tape = RecordingsTape({Data("DTA0", pulses), Data("DTA1", std::nullopt),
                                    Data("DTA2", long_recording), Data("DTA9", header)});
  const Result<TapeImage> tzx = MakeSpectrumTzx(tape.list, tape.blocks, RecordingBlock::Csw);
  ASSERT_TRUE(tzx.ok()) << tzx.error().message;
  ASSERT_EQ(tzx.value().warnings.size(), 1u);
  EXPECT_TRUE(tzx.value().warnings[0].starts_with(
      "2 stretches with no block were kept as CSW recording blocks (ID 18)"));
  EXPECT_EQ(tzx.value().data_blocks, 1u);
  Bytes version_120 = kImageStart;
  version_120[9] = 20;
  const Bytes csw_fields = {0x00, 0x00, 0x22, 0x56, 0x00, 0x01};  // no pause, 22050 Hz, RLE
  EXPECT_EQ(tzx.value().bytes, Concat({version_120,
                                       {0x18, 0x12, 0x00, 0x00, 0x00},
                                       csw_fields,
                                       {4, 0, 0, 0},
                                       pulses,
                                       {0x18, 0x7A, 0x11, 0x01, 0x00},
                                       csw_fields,
                                       {0x70, 0x11, 0x01, 0x00},
                                       long_recording,
                                       {0x10, 0xB8, 0x0B, 0x13, 0x00},
                                       header}));

  // Without a recording to hold, the image stays 1.13.
  const Tape plain = TapeOf({Data("DTA9", header)});
  const Result<TapeImage> without = MakeSpectrumTzx(plain.list, plain.blocks, RecordingBlock::Csw);
  ASSERT_TRUE(without.ok()) << without.error().message;
  EXPECT_EQ(without.value().bytes, Concat({kImageStart, {0x10, 0xB8, 0x0B, 0x13, 0x00}, header}));

  const Result<TapeImage> tap = Make_TAP(tape.list, tape.blocks);
  ASSERT_TRUE(tap.ok()) << tap.error().message;
  EXPECT_EQ(tap.value().bytes, Concat({{0x13, 0x00}, header}));
  EXPECT_EQ(tap.value().warnings,
            (Warnings{"Entry 1 (DTA0): a recording of 1.5 s., which a TAP cannot hold, left out "
                      "of the image.",
                      "Entry 3 (DTA2): a recording of 1.5 s., which a TAP cannot hold, left out "
                      "of the image."}));
}

// A block whose last byte the tape plays in part is a turbo speed block that says how many bits
// of it play: with its own timings, or the ROM's where its own are near them or unmeasured (a
// standard speed block cannot say it). A TAP holds the padded whole byte and names the block.
TEST(TzxWriter, APartialLastByteIsATurboBlockWithItsUsedBits) {
  const Bytes data = {0xFF, 0x01, 0x5E, 0xA0};
  const Bytes header = {0x00, 0x03, 0x80};
  Tape tape =
      TapeOf({Data("DTA0", data), Data("DTA1", data), Data("DTA2", header), Data("DTA3", data)});
  const BlockTimings turbo{
      .Pilot = 2168, .PilotPulses = 3000, .Sync1 = 667, .Sync2 = 735, .Zero = 598, .One = 1197};
  const BlockTimings near_rom{
      .Pilot = 2200, .PilotPulses = 8000, .Sync1 = 660, .Sync2 = 740, .Zero = 860, .One = 1720};
  tape.list.At(1)->Timings = turbo;
  tape.list.At(1)->LastByteBits = 3;
  tape.list.At(2)->LastByteBits = 5;  // no timings measured
  tape.list.At(3)->Timings = near_rom;
  tape.list.At(3)->LastByteBits = 1;
  tape.list.At(4)->Timings = turbo;  // a whole last byte
  const Result<TapeImage> image = Make_TZX(tape.list, tape.blocks);
  ASSERT_TRUE(image.ok()) << image.error().message;
  EXPECT_TRUE(image.value().warnings.empty());
  // Pilot, sync 1 and 2, 0 and 1 bit pulses, pilot pulses, used bits, pause, length.
  const Bytes turbo_fields = {0x78, 0x08, 0x9B, 0x02, 0xDF, 0x02,
                              0x56, 0x02, 0xAD, 0x04, 0xB8, 0x0B};
  const Bytes rom_fields = {0x78, 0x08, 0x9B, 0x02, 0xDF, 0x02, 0x57, 0x03, 0xAE, 0x06};
  EXPECT_EQ(image.value().bytes, Concat({kImageStart,
                                         {0x11},
                                         turbo_fields,
                                         {3, 0xB8, 0x0B, 4, 0, 0},
                                         data,
                                         {0x11},
                                         rom_fields,
                                         {0x97, 0x0C, 5, 0xB8, 0x0B, 4, 0, 0},
                                         data,
                                         {0x11},
                                         rom_fields,
                                         {0x7F, 0x1F, 1, 0xB8, 0x0B, 3, 0, 0},
                                         header,
                                         {0x11},
                                         turbo_fields,
                                         {8, 0xB8, 0x0B, 4, 0, 0},
                                         data}));

  const Result<TapeImage> tap = Make_TAP(tape.list, tape.blocks);
  ASSERT_TRUE(tap.ok()) << tap.error().message;
  EXPECT_EQ(tap.value().bytes, Concat({{4, 0}, data, {4, 0}, data, {3, 0}, header, {4, 0}, data}));
  EXPECT_EQ(tap.value().warnings,
            (Warnings{"Entry 1 (DTA0): its last byte plays only 3 bits, which a TAP cannot hold; "
                      "written as a whole byte, its other bits 0.",
                      "Entry 2 (DTA1): its last byte plays only 5 bits, which a TAP cannot hold; "
                      "written as a whole byte, its other bits 0.",
                      "Entry 3 (DTA2): its last byte plays only 1 bit, which a TAP cannot hold; "
                      "written as a whole byte, its other bits 0."}));
}

}  // namespace
}  // namespace morvandell
