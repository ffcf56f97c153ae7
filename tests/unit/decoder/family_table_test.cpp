#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/block_texts.h"
#include "decoder/tape_families.h"
#include "family_test_tape.h"

namespace morvandell {
namespace {

using namespace family_test;

TEST(TapeFamilies, EveryFamilyIsRegisteredByCodeAndName) {
  const struct {
    int32_t code;
    const char* name;
  } cases[] = {{kFamilyRaw, "raw"},     {kFamilyTo7, "to7"},        {kFamilyCpc, "cpc"},
               {kFamilyZxlr8, "zxlr8"}, {kFamilyFiveBits, "5bips"}, {kFamilyBasiCode, "basicode"}};
  for (const auto& c : cases) {
    const TapeFamily* family = FindFamily(c.code);
    ASSERT_NE(family, nullptr) << c.code;
    EXPECT_EQ(family->CliName, c.name);
    EXPECT_EQ(FindFamilyByName(c.name), family);
  }
  EXPECT_EQ(FindFamily(kFamilyZx81Program), nullptr);
}

TEST(TapeFamilies, UnrecognisedBlocksGetTheFamilyTextsAndBytes) {
  const struct {
    int32_t family;
    const char* bits;
    int pulses_per_bit;
    const char* type;
    const char* name;
    std::vector<uint8_t> file;
  } cases[] = {
      {kFamilyRaw, "10110011 01010101 1", 1, "Datas:", "Raw data bloc.", {0xB3, 0x55}},
      // Every second pulse; bytes inverted.
      {kFamilyTo7, "11010010 11100001", 2, "Datas", "To7/70 data file.", {0x2D, 0x1E}},
      {kFamilyCpc, "0000 1111 0101", 1, "Datas:", "CPC data file.", {0xFC, 0x3D}},
      // Bytes from the bit after the first 0 from position 20 on (offset 7), pilot kept.
      {kFamilyZxlr8,
       "111111111111111111111111111111 0 00010010 00110100",
       1,
       "Datas:",
       "Zx81 Fast-Load, ZXLR8 data file.",
       {0xFF, 0xFF, 0xFE, 0x12, 0x34}},
      // Every fifth pulse; bytes inverted after naming.
      {kFamilyFiveBits, "10110011 01010101 1", 5, "Datas:", "5bits data file.", {0x4C, 0xAA}},
  };
  for (const auto& c : cases) {
    Tape tape;
    tape.Bits(c.bits, c.pulses_per_bit).Silence();
    const FamilyRun run(tape, c.family);
    const BlockEntry& entry = run.Entry("DTA0");
    EXPECT_EQ(TypeText(entry), c.type) << c.family;
    EXPECT_EQ(NameText(entry), c.name);
    EXPECT_EQ(TagText(entry), std::to_string(c.family));
    EXPECT_EQ(LengthText(entry), "00000" + std::to_string(c.file.size()) + " b.");
    EXPECT_EQ(run.File("DTA0"), c.file) << c.family;
  }
}

TEST(TapeFamilies, SpectrumTestRunsOnSelectionsOfZxlr8AndFiveBitsOnly) {
  // Each block decodes to sixteen bytes of 255: a Spectrum data block to the test.
  const struct {
    int32_t family;
    std::string bits;
    int pulses_per_bit;
    const char* selection_name;
  } cases[] = {
      {kFamilyRaw, std::string(128, '1'), 1, "Raw data bloc."},
      {kFamilyTo7, std::string(128, '0'), 2, "To7/70 data file."},
      {kFamilyCpc, std::string(122, '1'), 1, "CPC data file."},
      {kFamilyZxlr8, std::string(128, '1'), 1, "Spectrum data bloc."},
      {kFamilyFiveBits, std::string(128, '1'), 5, "Spectrum data bloc."},
      {kFamilyBasiCode, std::string(128, '0'), 1, "BasiCode binary file."},
  };
  for (const auto& c : cases) {
    Tape tape;
    tape.Bits(c.bits, c.pulses_per_bit).Silence();
    const FamilyRun selection(tape, c.family);
    const bool recognised = std::string(c.selection_name) == "Spectrum data bloc.";
    EXPECT_EQ(NameText(selection.Entry("DTA0")), c.selection_name);
    EXPECT_EQ(TagText(selection.Entry("DTA0")), recognised ? "0" : std::to_string(c.family));

    const FamilyRun whole(tape, c.family, /*whole_recording=*/true);
    EXPECT_EQ(NameText(whole.Entry("DTA0")), "Spectrum data bloc.") << c.family;
    EXPECT_EQ(TagText(whole.Entry("DTA0")), "0") << c.family;
  }
}

TEST(TapeFamilies, RecognisedHeaderTurnsTheRestOfTheRunToSpectrum) {
  const std::vector<uint8_t> header = {0x00, 0x03, 'A',  'B',  'C',  'D',  'E',  'F',  'G', 'H',
                                       'I',  'J',  0x10, 0x00, 0x00, 0x80, 0x00, 0x80, 0x50};
  for (const auto& [family, pulses_per_bit] : {std::pair{kFamilyZxlr8, 1}, {kFamilyFiveBits, 5}}) {
    Tape tape;
    tape.Bits(std::string(4031, '1') + "0" + Tape::BitText(header), pulses_per_bit).Silence();
    tape.Bits("00000000 11111111 00001111").Silence();
    const FamilyRun run(tape, family);

    EXPECT_EQ(NameText(run.Entry("DTA0")), "Header of \"ABCDEFGHI\"") << family;
    EXPECT_EQ(TagText(run.Entry("DTA0")), "0");
    EXPECT_EQ(run.File("DTA0"), header) << family;  // as recorded, not inverted
    // The second block is read as a Spectrum block: one pulse a bit, no family text.
    EXPECT_EQ(NameText(run.Entry("DTA1")), "Raw data bloc.") << family;
    EXPECT_EQ(TagText(run.Entry("DTA1")), "0");
    EXPECT_EQ(run.File("DTA1"), (std::vector<uint8_t>{0x00, 0xFF, 0x0F})) << family;
  }
}

}  // namespace
}  // namespace morvandell
