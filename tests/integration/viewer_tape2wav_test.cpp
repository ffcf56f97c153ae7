// A BASIC program and a screen made here, written as a TAP, rendered to sound by
// fuse-emulator-utils' tape2wav, decoded by morvandell-cli into block files, then listed and
// drawn by morvandell-cli view.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/shell.h"
#include "tests/support/spectrum_signal.h"
#include "tests/unit/viewer/basic_program.h"
#include "viewer/png_file.h"
#include "viewer/spectrum_screen.h"

namespace morvandell {
namespace {

using namespace tool_run;

// A header payload: the type, the 10 name characters without the array's closing NUL, and three
// little-endian words, put in a block with flag 0 by TapBody.
Bytes Header(uint8_t type, const char (&name)[11], uint16_t length, uint16_t parameter1,
             uint16_t parameter2) {
  Bytes payload{type};
  payload.insert(payload.end(), name, name + 10);
  for (uint16_t word : {length, parameter1, parameter2}) AppendWord(payload, word, 2);
  return testing::TapBody(0x00, payload);
}

// Stripes of every colour, normal and bright, over a pattern that differs on every row.
Bytes StripedScreen() {
  Bytes screen(kSpectrumScreenBytes);
  // The added i / 256 makes each 256-byte third of the pixel bytes differ from the one before.
  for (size_t i = 0; i < 6144; ++i) screen[i] = static_cast<uint8_t>(i * 7 + i / 256);
  // Attribute byte i is i mod 256; 6144 is a multiple of 256, so the attributes start at 0 and run
  // through every value, bright and flash bits included.
  for (size_t i = 6144; i < screen.size(); ++i) screen[i] = static_cast<uint8_t>(i % 256);
  return screen;
}

std::string Text(const std::string& path) {
  const Bytes bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

TEST(ViewerTape2wav, DecodedProgramAndScreenAreListedAndDrawn) {
  const ScratchDir dir;
  const viewer_test::SampleProgram sample = viewer_test::SpectrumSample();
  const Bytes variables{0x61, 0x00, 0x00, 0x2A, 0x00, 0x00, 0x80};  // a=42, end marker
  const Bytes program = viewer_test::Joined({sample.bytes, variables});
  const Bytes screen = StripedScreen();
  Bytes tap;
  for (const Bytes& body :
       {Header(0, "listing   ", static_cast<uint16_t>(program.size()), 10,
               static_cast<uint16_t>(sample.bytes.size())),
        testing::TapBody(0xFF, program), Header(3, "picture   ", 6912, 16384, 32768),
        testing::TapBody(0xFF, screen)}) {
    // Each TAP block comes after its length in two little-endian bytes.
    AppendWord(tap, static_cast<uint32_t>(body.size()), 2);
    tap.insert(tap.end(), body.begin(), body.end());
  }
  WriteBytes(dir / "source.tap", tap);
  ASSERT_EQ(Shell("tape2wav -r 22050 " + Quoted(dir / "source.tap") + " " +
                  Quoted(dir / "tape.wav") + " >/dev/null"),
            0);
  const std::string cli = std::string(MORVANDELL_CLI);
  ASSERT_EQ(Shell(cli + " decode " + Quoted(dir / "tape.wav") + " --blocks " +
                  Quoted(dir / "blocks") + " >/dev/null"),
            0);
  // The files are named by the block's place on the tape, so 0 and 2 are the headers and 1 and 3
  // their bodies.
  const auto block = [&dir](int number) {
    return Quoted(dir / ("blocks/Block" + std::to_string(number) + ".bin"));
  };

  // Both ways of reading the program must list the variable a=42 after the lines.
  const std::string listing = sample.listing + "Variables:\na=42\n";
  ASSERT_EQ(Shell(cli + " view " + block(1) + " --basic >" + Quoted(dir / "basic.txt")), 0);
  EXPECT_EQ(Text(dir / "basic.txt"), listing);
  ASSERT_EQ(Shell(cli + " view " + block(1) + " --auto --header " + block(0) + " >" +
                  Quoted(dir / "auto.txt")),
            0);
  EXPECT_EQ(Text(dir / "auto.txt"), listing);

  // The PNG drawn here from the same screen bytes is what both runs must write, byte for byte.
  ASSERT_TRUE(WritePng(dir / "expected.png", SpectrumScreenPicture(screen)));
  ASSERT_EQ(Shell(cli + " view " + block(3) + " --screen " + Quoted(dir / "screen.png")), 0);
  EXPECT_TRUE(ReadBytes(dir / "screen.png") == ReadBytes(dir / "expected.png"));
  ASSERT_EQ(Shell(cli + " view " + block(3) + " --auto --header " + block(2) + " --screen " +
                  Quoted(dir / "auto.png")),
            0);
  EXPECT_TRUE(ReadBytes(dir / "auto.png") == ReadBytes(dir / "expected.png"));
}

}  // namespace
}  // namespace morvandell
