#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/block_texts.h"
#include "blocks/csw_pulses.h"
#include "decoder/tape_families.h"
#include "family_test_tape.h"

namespace morvandell {
namespace {

using namespace family_test;

int Number(FamilyCode code) { return static_cast<int>(code); }

TEST(TapeFamilies, EveryFamilyIsRegisteredByCodeAndName) {
  const struct {
    FamilyCode code;
    const char* name;
  } cases[] = {{FamilyCode::Raw, "raw"},        {FamilyCode::To7, "to7"},
               {FamilyCode::Cpc, "cpc"},        {FamilyCode::Zxlr8, "zxlr8"},
               {FamilyCode::FiveBits, "5bips"}, {FamilyCode::BasiCode, "basicode"}};
  for (const auto& c : cases) {
    const TapeFamily* family = FindFamily(c.code);
    ASSERT_NE(family, nullptr) << Number(c.code);
    EXPECT_EQ(family->CliName, c.name);
    EXPECT_EQ(FindFamilyByName(c.name), family);
  }
  EXPECT_EQ(FindFamily(FamilyCode::Zx81Program), nullptr);

  // The ZX81 program decoders, which work outside Convert, are found by name in the same table.
  EXPECT_EQ(FindProgramDecoderByName("zx81"), &kZx81PulseCountDecoder);
  EXPECT_EQ(FindProgramDecoderByName("zx81-pause"), &kZx81PauseDecoder);
  EXPECT_EQ(FindProgramDecoderByName("raw"), nullptr);
  EXPECT_EQ(FindFamilyByName("zx81"), nullptr);
}

TEST(TapeFamilies, UnrecognisedBlocksGetTheFamilyTextsAndBytes) {
  const struct {
    FamilyCode family;
    const char* bits;
    int pulses_per_bit;
    const char* type;
    const char* name;
    std::vector<uint8_t> file;
  } cases[] = {
      {FamilyCode::Raw, "10110011 01010101 1", 1, "Datas:", "Raw data bloc.", {0xB3, 0x55}},
      // Every second pulse; bytes inverted.
      {FamilyCode::To7, "11010010 11100001", 2, "Datas", "To7/70 data file.", {0x2D, 0x1E}},
      {FamilyCode::Cpc, "0000 1111 0101", 1, "Datas:", "CPC data file.", {0xFC, 0x3D}},
      // Bytes from the bit after the first 0 from position 20 on (offset 7), pilot kept.
      {FamilyCode::Zxlr8,
       "111111111111111111111111111111 0 00010010 00110100",
       1,
       "Datas:",
       "Zx81 Fast-Load, ZXLR8 data file.",
       {0xFF, 0xFF, 0xFE, 0x12, 0x34}},
      // Every fifth pulse; bytes inverted after naming.
      {FamilyCode::FiveBits, "10110011 01010101 1", 5, "Datas:", "5bits data file.", {0x4C, 0xAA}},
  };
  for (const auto& c : cases) {
    Tape tape;
    tape.Bits(c.bits, c.pulses_per_bit).Silence();
    const FamilyRun run(tape, c.family);
    const BlockEntry& entry = run.Entry("DTA0");
    EXPECT_EQ(TypeText(entry), c.type) << Number(c.family);
    EXPECT_EQ(NameText(entry), c.name);
    EXPECT_EQ(TagText(entry), std::to_string(Number(c.family)));
    EXPECT_EQ(LengthText(entry), "00000" + std::to_string(c.file.size()) + " b.");
    EXPECT_EQ(run.File("DTA0"), c.file) << Number(c.family);
  }
}

TEST(TapeFamilies, SpectrumTestRunsOnSelectionsOfZxlr8AndFiveBitsOnly) {
  // Each block decodes to sixteen bytes of 255: a Spectrum data block to the test.
  const struct {
    FamilyCode family;
    std::string bits;
    int pulses_per_bit;
    const char* selection_name;
  } cases[] = {
      {FamilyCode::Raw, std::string(128, '1'), 1, "Raw data bloc."},
      {FamilyCode::To7, std::string(128, '0'), 2, "To7/70 data file."},
      {FamilyCode::Cpc, std::string(122, '1'), 1, "CPC data file."},
      {FamilyCode::Zxlr8, std::string(128, '1'), 1, "Spectrum data bloc."},
      {FamilyCode::FiveBits, std::string(128, '1'), 5, "Spectrum data bloc."},
      {FamilyCode::BasiCode, std::string(128, '0'), 1, "BasiCode binary file."},
  };
  for (const auto& c : cases) {
    Tape tape;
    tape.Bits(c.bits, c.pulses_per_bit).Silence();
    const FamilyRun selection(tape, c.family);
    const bool recognised = std::string(c.selection_name) == "Spectrum data bloc.";
    EXPECT_EQ(NameText(selection.Entry("DTA0")), c.selection_name);
    EXPECT_EQ(TagText(selection.Entry("DTA0")),
              recognised ? "0" : std::to_string(Number(c.family)));

    const FamilyRun whole(tape, c.family, /*whole_recording=*/true);
    EXPECT_EQ(NameText(whole.Entry("DTA0")), "Spectrum data bloc.") << Number(c.family);
    EXPECT_EQ(TagText(whole.Entry("DTA0")), "0") << Number(c.family);
  }
}

TEST(TapeFamilies, RecognisedHeaderTurnsTheRestOfTheRunToSpectrum) {
  const std::vector<uint8_t> header = {0x00, 0x03, 'A',  'B',  'C',  'D',  'E',  'F',  'G', 'H',
                                       'I',  'J',  0x10, 0x00, 0x00, 0x80, 0x00, 0x80, 0x50};
  for (const auto& [family, pulses_per_bit] :
       {std::pair{FamilyCode::Zxlr8, 1}, {FamilyCode::FiveBits, 5}}) {
    Tape tape;
    tape.Bits(std::string(4031, '1') + "0" + Tape::BitText(header), pulses_per_bit).Silence();
    // 61 ms: long enough for a recording.
    for (int i = 0; i < 8; ++i) tape.Bits("00000000 11111111 00001111");
    tape.Silence();
    const FamilyRun run(tape, family);

    EXPECT_EQ(NameText(run.Entry("DTA0")), "Header of \"ABCDEFGHIJ\"") << Number(family);
    EXPECT_EQ(TagText(run.Entry("DTA0")), "0");
    EXPECT_EQ(run.File("DTA0"), header) << Number(family);  // as recorded, not inverted
    // The second block is read as a Spectrum block, one pulse a bit, and holds none: only a
    // Spectrum run keeps such a stretch as its pulses (192 over the threshold, 191 gaps).
    EXPECT_TRUE(run.Entry("DTA1").Recording) << Number(family);
    EXPECT_EQ(TagText(run.Entry("DTA1")), "0");
    EXPECT_EQ(CswPulseCount(run.File("DTA1")), 383u) << Number(family);
  }
}

}  // namespace
}  // namespace morvandell
