// File names may hold any byte but '/' and NUL: escape sequences, CR, newlines, bytes of another
// encoding, a leading dash. morvandell-cli prints them harmlessly, keeps its JSON valid UTF-8,
// and takes a name starting with '-' after "--".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/wav_writer.h"
#include "common/utf8.h"
#include "tests/support/shell.h"
#include "tests/support/spectrum_signal.h"
#include "tests/support/tzx_loads.h"

namespace morvandell {
namespace {

using namespace tool_run;
namespace fs = std::filesystem;

// Whether a terminal shows `text` as it is: well-formed UTF-8, no control character (C0, DEL,
// C1) but the line feed.
bool IsPlainText(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<uint8_t>(text[i]);
    const size_t length = Utf8SequenceLength(text, i);
    if (length == 0 || (byte < 0x20 && byte != '\n') || byte == 0x7F) return false;
    if (byte == 0xC2 && static_cast<uint8_t>(text[i + 1]) <= 0x9F) return false;
    i += length;
  }
  return true;
}

TEST(FileNames, ReachTheTerminalEscapedAndTheJsonAsValidUtf8) {
  const ScratchDir dir;
  testing::SquareTape tape;
  tape.Silence(5000);
  tape.Block(testing::HeaderBody("names     ", 5));
  fs::create_directories(dir / "in");
  const std::vector<std::string> names = {
      "osc\x1b]0;owned\x07.wav",  // sets the window title, then rings
      "cr\rnl\n.wav",
      "latin\xe9.wav",  // not UTF-8
      "csi\xc2\x9b"
      "2J.wav",  // C1 CSI as UTF-8
      "-dash.wav",
  };
  for (const std::string& name : names) ASSERT_TRUE(Save_Wav(tape.samples(), dir / ("in/" + name)));
  WriteBytes(dir / "in/bad\x1b[2J.wav", Bytes(3000, 'x'));  // unreadable: named in a message

  const CliRun batch = RunCli("decode " + Quoted(dir / "in") + " --out-dir " + Quoted(dir / "out") +
                                  " --report " + Quoted(dir / "report.json") + " -j 1",
                              dir);
  EXPECT_EQ(batch.status, 2) << batch.err;
  EXPECT_TRUE(IsPlainText(batch.out)) << batch.out;
  EXPECT_TRUE(IsPlainText(batch.err)) << batch.err;
  EXPECT_NE(batch.out.find("osc\\x1b]0;owned\\x07.wav"), std::string::npos) << batch.out;
  EXPECT_NE(batch.err.find("bad\\x1b[2J.wav"), std::string::npos) << batch.err;
  for (const std::string& name : names)
    EXPECT_TRUE(fs::exists(dir / ("out/" + fs::path(name).stem().string() + ".tzx"))) << name;
  const Bytes report_bytes = ReadBytes(dir / "report.json");
  const std::string report(report_bytes.begin(), report_bytes.end());
  EXPECT_TRUE(IsPlainText(report)) << report;
  EXPECT_NE(report.find("latin\\u00e9.wav"), std::string::npos) << report;
  EXPECT_NE(report.find("cr\\u000dnl\\u000a.wav"), std::string::npos) << report;

  // One recording at a time: its JSON, its error, and a name taken after "--".
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const CliRun single = RunCli("decode --json -- " + Quoted(dir / ("in/" + name)), dir);
    EXPECT_EQ(single.status, 0) << single.err;
    EXPECT_TRUE(IsPlainText(single.out)) << single.out;
  }
  const std::string missing = "gone\x1b[31m.wav";
  const CliRun unreadable = RunCli("decode " + Quoted(dir / missing), dir);
  EXPECT_EQ(unreadable.status, 2);
  EXPECT_TRUE(IsPlainText(unreadable.err)) << unreadable.err;
  EXPECT_NE(unreadable.err.find("gone\\x1b[31m.wav"), std::string::npos) << unreadable.err;

  const std::string dash = "cd " + Quoted(dir / "in") + " && ";
  for (const char* command : {"info -- -dash.wav", "decode -o ../dash.tzx -- -dash.wav",
                              "check -- -dash.wav", "edit -o ../edited.wav -- -dash.wav"}) {
    const CliRun run = RunCli(command, dir, dash);
    EXPECT_NE(run.status, 1) << command << "\n" << run.err;
    EXPECT_EQ(run.err.find("usage"), std::string::npos) << command << "\n" << run.err;
  }
  EXPECT_TRUE(CheckTzxLoads(dir / "dash.tzx", dir));
  EXPECT_TRUE(fs::exists(dir / "edited.wav"));
  EXPECT_EQ(LeftBehind(dir.path()), std::vector<std::string>());
}

}  // namespace
}  // namespace morvandell
