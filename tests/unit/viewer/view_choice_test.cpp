/*
 * Checks how ChooseView picks a view kind from a block's bytes, its family and an optional
 * Spectrum header. ShownBytes must strip a data block's flag and checksum, cutting to the header's
 * length when that is shorter. BasicListing must list a program and its variables, and
 * ReadSpectrumHeader must reject blocks that are not headers. Each test builds a BlockView-like
 * triple {bytes, family, header} and compares one result per case.
 */
#include "viewer/view_choice.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/unit/viewer/basic_program.h"

namespace morvandell {
namespace {

using viewer_test::Bytes;

// A data block file: flag 0xFF, the bytes, a checksum.
Bytes DataBlock(size_t size) {
  // The block holds the flag, size data bytes, then a zero checksum, so DataBlock(6912) is 6914
  // bytes long.
  Bytes block(size + 2, 0);
  block.front() = 0xFF;
  return block;
}

// Fields go type, data length, parameter1, parameter2. Parameter2 repeats the length, so a program
// header's program length covers all its data.
SpectrumHeader Header(SpectrumFileType type, uint16_t length, uint16_t parameter1 = 0) {
  return {type, length, parameter1, length};
}

TEST(ViewChoice, ByFamilyHeaderAndSize) {
  using enum SpectrumFileType;
  // raw_screen has no flag or checksum, unlike the 6914-byte screen block.
  const Bytes screen = DataBlock(6912), code = DataBlock(300), raw_screen(6912, 0);
  // A Code header of 6912 bytes at 16384 gives Screen even for a 300-byte block. Without a header,
  // a Spectrum block needs 6912 data bytes and a Raw block exactly 6912 bytes, so 6914 raw bytes
  // fall back to Text.
  const struct {
    const Bytes& block;
    FamilyCode family;
    std::optional<SpectrumHeader> header;
    ViewKind kind;
    const char* what;
  } cases[] = {
      {code, FamilyCode::Spectrum, Header(Program, 300), ViewKind::SpectrumListing, "program"},
      {screen, FamilyCode::Spectrum, Header(Program, 6912), ViewKind::SpectrumListing,
       "a program of a screen's size"},
      {code, FamilyCode::Spectrum, std::nullopt, ViewKind::Text, "no header"},
      {code, FamilyCode::Spectrum, Header(Code, 300, 32768), ViewKind::Text, "code"},
      {screen, FamilyCode::Spectrum, Header(Code, 6912, 16384), ViewKind::Screen, "SCREEN$"},
      {code, FamilyCode::Spectrum, Header(Code, 6912, 16384), ViewKind::Screen, "a cut SCREEN$"},
      {screen, FamilyCode::Spectrum, std::nullopt, ViewKind::Screen, "6912 bytes"},
      {screen, FamilyCode::Spectrum, Header(CharacterArray, 6912), ViewKind::Text, "an array"},
      {raw_screen, FamilyCode::Raw, std::nullopt, ViewKind::Screen, "6912 raw bytes"},
      {screen, FamilyCode::Raw, std::nullopt, ViewKind::Text, "6914 raw bytes"},
      {code, FamilyCode::Zx81Program, std::nullopt, ViewKind::Zx81Listing, "ZX81 program"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseView({c.block, c.family, c.header}), c.kind) << c.what;
}

// With a length of 2 only two data bytes show, while a length of 9 is capped at the three present.
// Raw blocks, flag-0x00 blocks and a lone flag byte are shown whole.
TEST(ViewChoice, ShownBytesDropFlagAndChecksum) {
  const Bytes block{0xFF, 1, 2, 3, 0xAA};
  const struct {
    Bytes block;
    FamilyCode family;
    std::optional<SpectrumHeader> header;
    Bytes shown;
  } cases[] = {
      {block, FamilyCode::Spectrum, std::nullopt, {1, 2, 3}},
      {block, FamilyCode::Spectrum, Header(SpectrumFileType::Code, 2), {1, 2}},
      {block, FamilyCode::Spectrum, Header(SpectrumFileType::Code, 9), {1, 2, 3}},
      {block, FamilyCode::Raw, std::nullopt, block},
      {{0x00, 1, 2, 3}, FamilyCode::Spectrum, std::nullopt, {0x00, 1, 2, 3}},  // a header
      {{0xFF}, FamilyCode::Spectrum, std::nullopt, {0xFF}},
  };
  for (const auto& c : cases) {
    const auto shown = ShownBytes({c.block, c.family, c.header});
    EXPECT_EQ(Bytes(shown.begin(), shown.end()), c.shown);
  }
}

TEST(ViewChoice, ListingFollowsTheFamilyAndTheHeadersProgramLength) {
  const viewer_test::SampleProgram sample = viewer_test::SpectrumSample();
  Bytes block{0xFF};
  block.insert(block.end(), sample.bytes.begin(), sample.bytes.end());
  block.insert(block.end(), {0x61, 0, 0, 7, 0, 0, 0x80, 0x00});  // a=7, end marker, checksum
  // The length drops the flag and checksum, so it covers the program plus the seven variable
  // bytes. Program + 6 lands on the 0x80 end marker, just past a=7.
  const auto length = static_cast<uint16_t>(block.size() - 2);
  const auto program = static_cast<uint16_t>(sample.bytes.size());
  EXPECT_EQ(BasicListing({block, FamilyCode::Spectrum, std::nullopt}),
            sample.listing + "Variables:\na=7\n");
  EXPECT_EQ(BasicListing({block, FamilyCode::Spectrum,
                          SpectrumHeader{SpectrumFileType::Program, length, 10, program}}),
            sample.listing + "Variables:\na=7\n");
  // A program length that ends inside the variables: they are read from there.
  EXPECT_EQ(BasicListing({block, FamilyCode::Spectrum,
                          SpectrumHeader{SpectrumFileType::Program, length, 10,
                                         static_cast<uint16_t>(program + 6)}}),
            sample.listing);
}

TEST(SpectrumHeaderBlock, ReadsOnlyHeaderBlocks) {
  // Nineteen bytes: flag 0x00, type 0 (Program), a ten-character name, then little-endian 0x012C =
  // 300, 0x000A = 10 and 0x0120 = 288, and a final byte.
  Bytes header{0x00, 0x00, 'n',  'a',  'm',  'e',  ' ',  ' ',  ' ', ' ',
               ' ',  ' ',  0x2C, 0x01, 0x0A, 0x00, 0x20, 0x01, 0x00};
  const auto read = ReadSpectrumHeader(header);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->type, SpectrumFileType::Program);
  EXPECT_EQ(read->data_length, 300);
  EXPECT_EQ(read->parameter1, 10);
  EXPECT_EQ(read->parameter2, 288);

  // Each mutation alone must fail: flag 0xFF, type byte 4, or one byte short.
  Bytes not_a_header = header;
  not_a_header[0] = 0xFF;
  EXPECT_FALSE(ReadSpectrumHeader(not_a_header));
  not_a_header = header;
  not_a_header[1] = 4;
  EXPECT_FALSE(ReadSpectrumHeader(not_a_header));
  EXPECT_FALSE(ReadSpectrumHeader(std::span(header).first(18)));
}

}  // namespace
}  // namespace morvandell
