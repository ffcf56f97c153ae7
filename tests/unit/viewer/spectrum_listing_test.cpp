#include "viewer/spectrum_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <string>

#include "tests/unit/viewer/basic_program.h"
#include "viewer/spectrum_variables.h"

namespace morvandell {
namespace {

using namespace viewer_test;

// Variables as a program is saved with them: a = 5, b$ = "hi", a FOR loop over i, a long name,
// an array, then the end marker.
Bytes SampleVariables() {
  return {0x61, 0x00, 0x00,       0x05, 0x00, 0x00,                                // a=5
          0x42, 0x02, 0x00,       'h',  'i',                                       // b$="hi"
          0xE9, 0x00, 0x00,       0x01, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00,  // FOR i=1
          0x00, 0x00, 0x01,       0x00, 0x00, 0x0A, 0x00, 0x02,                    // TO 10 STEP 1
          0xB3, 'u',  'm' | 0x80, 0x80, 0x00, 0x00, 0x00, 0x00,                    // sum=0.5
          0x83, 0x0F, 0x00,       0x02, 0x01, 0x00, 0x02, 0x00,                    // DIM c(1,2)
          0,    0,    0,          0,    0,    0,    0,    0,    0,    0,           // c(1,1), c(1,2)
          0x80};
}

constexpr const char* kSampleVariablesText =
    "Variables:\na=5\nb$=\"hi\"\nFOR i=1 TO 10 STEP 1\nsum=0.5\nDIM c(1,2)\n";

TEST(SpectrumListing, ListsLinesKeywordsAndVariables) {
  const SampleProgram sample = SpectrumSample();
  EXPECT_EQ(SpectrumListing(sample.bytes), sample.listing);

  const Bytes saved = Joined({sample.bytes, SampleVariables()});
  EXPECT_EQ(SpectrumListing(saved), sample.listing + kSampleVariablesText);
  EXPECT_EQ(SpectrumListing(saved, sample.bytes.size()), sample.listing + kSampleVariablesText);
  // A header's program length ends the program even where the bytes could be another line.
  const size_t first_line = 4 + (sample.bytes[2] | sample.bytes[3] << 8);
  EXPECT_EQ(SpectrumListing(sample.bytes, first_line), "  10 FOR i=1 TO 10 STEP 2\n");
}

TEST(SpectrumListing, ControlCodesAndCharacters) {
  const struct {
    Bytes text;
    std::string shown;
  } cases[] = {
      {{0x16, 0x0D, 0x0E, 'a'}, "a"},                 // AT's parameters may look like ENTER
      {{0x11, 0xA5, 'b', 0x0E, 1, 2, 3, 4, 5}, "b"},  // PAPER's parameter may look like a token
      {{0x01, 0x5E, 0x7F, 0x83, 0x90, 0xA2}, "?↑©▀ⒶⓈ"},
      {{'a', 0xC5, 'b', 0xC6, 0xC3, 'c'}, "a OR b AND NOT c"},
      {{0xF5, ' ', 0xA6}, "PRINT INKEY$"},
      {{0xF5, 0x0D, 'z'}, "PRINT"},  // nothing after ENTER, and no trailing space
  };
  for (const auto& c : cases)
    EXPECT_EQ(SpectrumListing(SpectrumLine(5, c.text)), "   5 " + c.shown + "\n") << c.shown;
}

// Every cut of a saved program lists the lines that are whole in it and stops cleanly.
TEST(SpectrumListing, TruncatedProgramsListTheirWholeLines) {
  const SampleProgram sample = SpectrumSample();
  const Bytes saved = Joined({sample.bytes, SampleVariables()});
  std::vector<size_t> line_ends;
  for (size_t at = 0; at < sample.bytes.size();) {
    at += 4 + (sample.bytes[at + 2] | sample.bytes[at + 3] << 8);
    line_ends.push_back(at);
  }
  for (size_t cut = 0; cut <= saved.size(); ++cut) {
    const std::string listing = SpectrumListing(std::span(saved).first(cut));
    size_t whole_lines = 0;
    while (whole_lines < line_ends.size() && line_ends[whole_lines] <= cut) ++whole_lines;
    size_t expected_end = 0;
    for (size_t i = 0; i < whole_lines; ++i)
      expected_end = sample.listing.find('\n', expected_end) + 1;
    EXPECT_EQ(listing.substr(0, expected_end), sample.listing.substr(0, expected_end)) << cut;
  }
}

TEST(SpectrumListing, GarbageNeverReadsPastTheEnd) {
  std::mt19937 random(11);
  for (int round = 0; round < 3000; ++round) {
    Bytes bytes(random() % 64);
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random() % 4 ? random() : 0x0E);
    const std::string listing =
        SpectrumListing(bytes, random() % 2 ? std::optional<size_t>(random() % 80) : std::nullopt);
    EXPECT_LE(std::count(listing.begin(), listing.end(), '\n'), 64);
    std::string variables;  // every byte tried as a variable's first
    for (size_t at = 0; at < bytes.size(); ++at)
      AppendSpectrumVariables(std::span(bytes).subspan(at), variables);
  }
  // A length far beyond the bytes lists what there is.
  EXPECT_EQ(SpectrumListing(Bytes{0x00, 0x01, 0xFF, 0xFF, 0xFB}), "   1 CLS\n");
}

TEST(SpectrumNumber, SmallIntegersAndFloatingForm) {
  const struct {
    std::array<uint8_t, 5> bytes;
    double value;
  } cases[] = {
      {{0x00, 0x00, 0x05, 0x00, 0x00}, 5},     {{0x00, 0xFF, 0xFF, 0xFF, 0x00}, -1},
      {{0x00, 0x00, 0xFF, 0xFF, 0x00}, 65535}, {{0x80, 0x00, 0x00, 0x00, 0x00}, 0.5},
      {{0x82, 0x20, 0x00, 0x00, 0x00}, 2.5},   {{0x82, 0xA0, 0x00, 0x00, 0x00}, -2.5},
      {{0x91, 0x00, 0x00, 0x00, 0x00}, 65536},
  };
  for (const auto& c : cases) EXPECT_EQ(SpectrumNumber(c.bytes), c.value) << c.value;
}

}  // namespace
}  // namespace morvandell
