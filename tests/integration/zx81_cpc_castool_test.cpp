// ZX81 programs and Amstrad CPC tapes made here, rendered to sound by mame-tools' castool and
// decoded by morvandell-cli: the ZX81 program must come back as it was saved, and every CPC
// block must hold the bytes it was made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/shell.h"

namespace morvandell {
namespace {

using namespace tool_run;

Bytes Pattern(size_t size, unsigned seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * seed + i / 5 + 3) & 0xFF);
  return bytes;
}

// A .P file: the memory from 0x4009 on. castool takes the program's length from the system
// variable E_LINE (at 0x4014), which points just past it.
Bytes Zx81Program(size_t size, unsigned seed) {
  constexpr uint16_t kSavedFrom = 0x4009;
  constexpr size_t kELineOffset = 0x4014 - kSavedFrom;
  Bytes program = Pattern(size, seed);
  const auto e_line = static_cast<uint16_t>(kSavedFrom + size);
  program[kELineOffset] = static_cast<uint8_t>(e_line & 0xFF);
  program[kELineOffset + 1] = static_cast<uint8_t>(e_line >> 8);
  return program;
}

TEST(Zx81CastoolRender, DecodesToTheSavedProgram) {
  for (const size_t size : {size_t{40}, size_t{333}, size_t{2000}}) {
    const ScratchDir dir;
    const Bytes program = Zx81Program(size, static_cast<unsigned>(size % 251));
    WriteBytes(dir / "source.p", program);
    ASSERT_EQ(Shell("castool convert zx81_p " + Quoted(dir / "source.p") + " " +
                    Quoted(dir / "tape.wav") + " >/dev/null 2>&1"),
              0);
    ASSERT_EQ(Shell(std::string(MORVANDELL_CLI) + " decode " + Quoted(dir / "tape.wav") +
                    " --family zx81 -o " + Quoted(dir / "out.p") + " >/dev/null"),
              0)
        << size;
    const Bytes decoded = ReadBytes(dir / "out.p");
    ASSERT_GE(decoded.size(), program.size()) << size;
    EXPECT_TRUE(std::equal(program.begin(), program.end(), decoded.begin())) << size;
    // The packing may add 0 bytes at the end, nothing else.
    EXPECT_TRUE(std::all_of(decoded.begin() + static_cast<std::ptrdiff_t>(program.size()),
                            decoded.end(), [](uint8_t b) { return b == 0; }))
        << size;
  }
}

// The CPC firmware's timings at 1000 baud in TZX T-states: a 1 bit is a wave twice as long as
// a 0 bit; the pilot is 2048 waves of a 1 bit; the synchronisation bit is a 0 bit.
constexpr uint32_t kCpcZeroHalfWave = 1167;
constexpr uint32_t kCpcOneHalfWave = 2 * kCpcZeroHalfWave;
constexpr uint32_t kCpcPilotWaves = 2048;

// A TZX turbo data block (0x11) with the CPC timings.
void AppendCpcBlock(Bytes& cdt, const Bytes& data) {
  cdt.push_back(0x11);
  for (uint32_t t : {kCpcOneHalfWave, kCpcZeroHalfWave, kCpcZeroHalfWave, kCpcZeroHalfWave,
                     kCpcOneHalfWave, 2 * kCpcPilotWaves})
    AppendWord(cdt, t, 2);
  cdt.push_back(8);          // bits used in the last byte
  AppendWord(cdt, 1000, 2);  // pause after the block, ms
  AppendWord(cdt, static_cast<uint32_t>(data.size()), 3);
  cdt.insert(cdt.end(), data.begin(), data.end());
}

TEST(CpcCastoolRender, BlocksHoldTheSourceBytes) {
  // Each block: a sync byte and data. The family reads the block as it comes: its six start
  // bits, the pilot's 1 bits and the synchronisation bit precede the data, so the data is
  // byte-aligned with the offset (6 + 2048 + 1) mod 8. The blocks stay below the six 0 bits
  // the family inserts at bit 4128, which would shift everything after them.
  constexpr int kCpcStartBits = 6;
  const int aligned_offset = (kCpcStartBits + static_cast<int>(kCpcPilotWaves) + 1) % 8;
  std::vector<Bytes> blocks = {Pattern(201, 7), Pattern(65, 29)};
  blocks[0][0] = 0x2C;
  blocks[1][0] = 0x16;
  Bytes cdt = {'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
  for (const Bytes& block : blocks) AppendCpcBlock(cdt, block);

  const ScratchDir dir;
  WriteBytes(dir / "source.cdt", cdt);
  ASSERT_EQ(Shell("castool convert cdt " + Quoted(dir / "source.cdt") + " " +
                  Quoted(dir / "tape.wav") + " >/dev/null 2>&1"),
            0);
  ASSERT_EQ(Shell(std::string(MORVANDELL_CLI) + " decode " + Quoted(dir / "tape.wav") +
                  " --family cpc --byte-start " + std::to_string(aligned_offset) + " --blocks " +
                  Quoted(dir / "blocks") + " >/dev/null"),
            0);
  for (size_t n = 0; n < blocks.size(); ++n) {
    const Bytes decoded = ReadBytes(dir / ("blocks/Block" + std::to_string(n) + ".bin"));
    EXPECT_NE(std::search(decoded.begin(), decoded.end(), blocks[n].begin(), blocks[n].end()),
              decoded.end())
        << "block " << n << " of " << decoded.size() << " bytes";
  }
}

}  // namespace
}  // namespace morvandell
