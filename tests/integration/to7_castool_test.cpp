// A Thomson TO7 .k7 tape made here, rendered to sound by mame-tools' castool and read back by
// morvandell-cli's TO7 tape decoder: the .k7 written must hold the same bytes, every block's
// checksum right.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/shell.h"

namespace morvandell {
namespace {

using namespace tool_run;

// 01 3C, type, length, data, and the checksum that brings the data's sum to 0.
void AppendBlock(Bytes& k7, uint8_t type, const Bytes& data) {
  k7.insert(k7.end(), {0x01, 0x3C, type, static_cast<uint8_t>(data.size())});
  k7.insert(k7.end(), data.begin(), data.end());
  uint8_t sum = 0;
  for (const uint8_t byte : data) sum = static_cast<uint8_t>(sum + byte);
  k7.push_back(static_cast<uint8_t>(-sum));
  k7.insert(k7.end(), 16, 0xFF);
}

// A BASIC program's tape: the file name block, the program in blocks of up to 254 bytes, the
// end block.
Bytes BasicTape() {
  Bytes k7(16, 0xFF);
  const std::string name = "HELLO   BAS";
  Bytes header(name.begin(), name.end());
  header.insert(header.end(), {0x00, 0x00});  // BASIC, binary mode
  AppendBlock(k7, 0x00, header);
  Bytes program;
  for (int line = 10; line <= 400; line += 10) {
    const std::string text = "PRINT \"LINE " + std::to_string(line) + "\"";
    program.insert(program.end(),
                   {0x00, static_cast<uint8_t>(text.size() + 4), 0x00, static_cast<uint8_t>(line)});
    program.insert(program.end(), text.begin(), text.end());
  }
  for (size_t at = 0; at < program.size(); at += 254)
    AppendBlock(
        k7, 0x01,
        Bytes(program.begin() + static_cast<std::ptrdiff_t>(at),
              program.begin() + static_cast<std::ptrdiff_t>(std::min(at + 254, program.size()))));
  AppendBlock(k7, 0xFF, {});
  k7.resize(k7.size() - 16);  // the tape ends with the end block
  return k7;
}

// The clean render, and the render passed through a tape-like chain (half level, AC coupling
// at 150 Hz, a 5 kHz low-pass, hiss) recorded at 44.1 kHz.
TEST(To7CastoolRender, DecodesToTheSameK7) {
  const ScratchDir dir;
  const Bytes k7 = BasicTape();
  WriteBytes(dir / "source.k7", k7);
  ASSERT_EQ(Shell("castool convert to7 " + Quoted(dir / "source.k7") + " " +
                  Quoted(dir / "clean.wav") + " >/dev/null 2>&1"),
            0);
  ASSERT_EQ(Shell("sox " + Quoted(dir / "clean.wav") + " " + Quoted(dir / "chain.wav") +
                  " vol 0.5 highpass -1 150 lowpass 5000 rate 44100 && sox " +
                  Quoted(dir / "chain.wav") + " " + Quoted(dir / "hiss.wav") +
                  " synth whitenoise vol 0.02 && sox -m " + Quoted(dir / "chain.wav") + " " +
                  Quoted(dir / "hiss.wav") + " " + Quoted(dir / "worn.wav")),
            0);
  for (const std::string tape : {"clean", "worn"}) {
    const CliRun run = RunCli("decode " + Quoted(dir / (tape + ".wav")) +
                                  " --family to7-k7 --json -o " + Quoted(dir / (tape + ".k7")),
                              dir);
    ASSERT_EQ(run.status, 0) << tape << ": " << run.err;
    EXPECT_NE(run.out.find("\"check\": \"OK\""), std::string::npos) << tape << ": " << run.out;
    EXPECT_EQ(ReadBytes(dir / (tape + ".k7")), k7) << tape;
  }
}

}  // namespace
}  // namespace morvandell
