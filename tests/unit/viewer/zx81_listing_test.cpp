#include "viewer/zx81_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "tests/unit/viewer/basic_program.h"

namespace morvandell {
namespace {

using namespace viewer_test;

constexpr size_t kSystemVariableBytes = 116;  // 16393 to 16508
constexpr size_t kFirstAddress = 16393;

// A .P file: the system variables with D_FILE (offset 3) pointing after the program, then the
// program and a collapsed display file of NEWLINEs.
Bytes PFile(const Bytes& program, size_t display_file) {
  Bytes file(kSystemVariableBytes, 0);
  file[3] = static_cast<uint8_t>(display_file);
  file[4] = static_cast<uint8_t>(display_file >> 8);
  file.insert(file.end(), program.begin(), program.end());
  file.insert(file.end(), 25, 118);
  return file;
}

TEST(Zx81Listing, ListsLinesWithKeywordsAndHiddenNumbers) {
  constexpr uint8_t kPrint = 0xF5, kGoto = 0xEC, kLet = 0xF1, kRnd = 0x40, kPi = 0x42,
                    kQuote = 0x0B, kQuoteImage = 0xC0, kIf = 0xFA, kNotEqual = 0xDD, kThen = 0xDE,
                    kStop = 0xE3;
  // 10 PRINT "H""I", 20 GOTO 10 (with its hidden number), 30 LET A=RND*PI, inverse digits.
  const Bytes program = Joined({
      Zx81Line(10, {kPrint, kQuote, 0x2D, kQuoteImage, 0x2E, kQuote}),
      Zx81Line(20, {kGoto, 0x1D, 0x1C, 126, 0x84, 0x20, 0, 0, 0}),
      Zx81Line(30, {kLet, 0x26, 0x14, kRnd, 0x17, kPi}),
      Zx81Line(9999, {kIf, 0x26, kNotEqual, 0x9D, kThen, kStop}),
  });
  const std::string listing =
      "  10 PRINT \"H\"\"I\"\n"
      "  20 GOTO 10\n"
      "  30 LET A=RND*PI\n"
      "9999 IF A<>1 THEN STOP\n";
  const size_t end = kFirstAddress + kSystemVariableBytes + program.size();
  EXPECT_EQ(Zx81Listing(PFile(program, end)), listing);
  // D_FILE outside the bytes: the display file's NEWLINEs end the program all the same.
  EXPECT_EQ(Zx81Listing(PFile(program, 0)), listing);
  EXPECT_EQ(Zx81Listing(PFile(program, 60000)), listing);
  // D_FILE inside the program cuts it there.
  EXPECT_EQ(Zx81Listing(PFile(program, end - program.size() + 4 + 7)), "  10 PRINT \"H\"\"I\"\n");
}

TEST(Zx81Listing, ShortAndCutFilesListWhatTheyHold) {
  EXPECT_EQ(Zx81Listing({}), "");
  EXPECT_EQ(Zx81Listing(Bytes(kSystemVariableBytes, 0)), "");
  Bytes cut = PFile(Zx81Line(5, {0xF5, 0x26, 0x7E, 0x81}), 0);
  cut.resize(kSystemVariableBytes + 7);  // inside the hidden number
  EXPECT_EQ(Zx81Listing(cut), "   5 PRINT A\n");

  std::mt19937 random(81);
  for (int round = 0; round < 2000; ++round) {
    Bytes file(kSystemVariableBytes + random() % 48);
    for (uint8_t& byte : file) byte = static_cast<uint8_t>(random() % 4 ? random() : 126);
    const std::string listing = Zx81Listing(file);
    EXPECT_LE(std::count(listing.begin(), listing.end(), '\n'), 12);
  }
}

}  // namespace
}  // namespace morvandell
