/*
 * Checks CheckZx81SystemVariables on ZX81 program images indexed from address 0x4009. A minimal
 * consistent program and the same program with trailing padding read OK. Changing the first byte,
 * dropping the last byte or its end mark, or placing the variables before the display reads BAD.
 * So does an image of 40 zeros.
 */
#include "decoder/zx81_system_variables.h"

#include <gtest/gtest.h>

#include <vector>

#include "blocks/block_texts.h"

namespace morvandell {
namespace {

// Writes `word` little-endian at `address`, which maps to index address - 0x4009.
void SetWord(std::vector<uint8_t>& program, uint16_t address, uint16_t word) {
  program[address - 0x4009] = static_cast<uint8_t>(word & 0xFF);
  program[address - 0x4009 + 1] = static_cast<uint8_t>(word >> 8);
}

// A program of 20 bytes, a collapsed display (25 NEWLINEs) and no variables.
std::vector<uint8_t> Program() {
  // The display follows 20 program bytes from 0x407D, and the variables follow its 25 bytes, at
  // 0x40AA. The image is therefore 0x40AA + 1 - 0x4009 = 162 bytes. It is filled with 0x76 and
  // ends in the 0x80 mark.
  constexpr uint16_t kDFile = 0x407D + 20;
  constexpr uint16_t kVars = kDFile + 25;
  std::vector<uint8_t> program(kVars + 1 - 0x4009, 0x76);
  program[0] = 0;
  SetWord(program, 0x400C, kDFile);
  SetWord(program, 0x400E, kDFile + 1);
  SetWord(program, 0x4010, kVars);
  SetWord(program, 0x4014, kVars + 1);
  program.back() = 0x80;
  return program;
}

TEST(Zx81SystemVariables, ConsistentOnlyWhenEveryAddressFits) {
  std::vector<uint8_t> padded = Program();
  padded.insert(padded.end(), 3, 0);
  std::vector<uint8_t> versn = Program();
  versn[0] = 1;
  std::vector<uint8_t> cut = Program();
  cut.pop_back();
  std::vector<uint8_t> no_mark = Program();
  no_mark.back() = 0;
  std::vector<uint8_t> vars_before_display = Program();
  SetWord(vars_before_display, 0x4010, 0x407D);
  const struct {
    std::vector<uint8_t> program;
    const char* check;
  } cases[] = {
      {Program(), "OK"},
      {padded, "OK"},
      {versn, "BAD"},
      {cut, "BAD"},
      {no_mark, "BAD"},
      {vars_before_display, "BAD"},
      {std::vector<uint8_t>(40, 0), "BAD"},
  };
  for (size_t n = 0; n < std::size(cases); ++n)
    EXPECT_STREQ(CheckText(CheckZx81SystemVariables(cases[n].program)), cases[n].check) << n;
}

}  // namespace
}  // namespace morvandell
