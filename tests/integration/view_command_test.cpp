// Runs the built `morvandell-cli view` on block files written here.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/sound_files.h"
#include "tests/unit/viewer/basic_program.h"
#include "viewer/png_file.h"
#include "viewer/spectrum_screen.h"
#include "viewer/viewer_text.h"

namespace morvandell {
namespace {

using audio_test::ReadBytes;
using audio_test::WriteBytes;
using viewer_test::Bytes;

// One run of the command line: its exit status, or -1 when it did not exit normally, and the whole
// text of its stdout and stderr.
struct CliRun {
  int status;
  std::string out;
  std::string err;
};

class ViewCommand : public ::testing::Test {
 protected:
  // Writes every block file the tests name into the scratch folder before each test.
  void SetUp() override {
    const viewer_test::SampleProgram sample = viewer_test::SpectrumSample();
    listing_ = sample.listing;
    Bytes program{0xFF};
    program.insert(program.end(), sample.bytes.begin(), sample.bytes.end());
    program.push_back(0x00);  // checksum, not checked
    WriteBytes(dir_ / "program.bin", program);
    WriteBytes(dir_ / "header.bin", {0x00, 0x00, 'p', 'r', 'o', 'g', ' ', ' ', ' ', ' ', ' ', ' ',
                                     static_cast<uint8_t>(sample.bytes.size()), 0x00, 0x0A, 0x00,
                                     static_cast<uint8_t>(sample.bytes.size()), 0x00, 0x00});
    screen_.assign(kSpectrumScreenBytes, 0x00);
    screen_[6144] = 0x38;  // cell (0,0): black on white
    // Sets the leftmost pixel of the first pixel byte, so the cell's ink shows.
    screen_[0] = 0x80;
    Bytes screen_block{0xFF};
    screen_block.insert(screen_block.end(), screen_.begin(), screen_.end());
    screen_block.push_back(0x00);
    WriteBytes(dir_ / "screen.bin", screen_block);
    // The expected outputs show CR and LF each as '_', then the line ending and <EOF>.
    WriteBytes(dir_ / "text.bin", {'A', 0x0D, 0x0A, 'B'});
    WriteBytes(dir_ / "controls.bin", {0x1B, 0x7F, 0x9B, 0xE9});  // ESC, DEL, CSI, é
  }

  // `prefix`: shell text run first ("ulimit -v N;").
  CliRun View(const std::string& args, const std::string& prefix = "") const {
    // The prefix runs in the same shell, so a ulimit it sets holds for the command. Output goes to
    // files in the scratch folder, read back once the shell returns.
    const std::string command = prefix + "'" + MORVANDELL_CLI + "' view " + args + " >'" +
                                (dir_ / "stdout") + "' 2>'" + (dir_ / "stderr") + "'";
    const int raw = std::system(command.c_str());
    const auto text = [](const Bytes& b) { return std::string(b.begin(), b.end()); };
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text(ReadBytes(dir_ / "stdout")),
            text(ReadBytes(dir_ / "stderr"))};
  }
  std::string Path(const std::string& name) const { return "'" + (dir_ / name) + "'"; }

  audio_test::ScratchDir dir_;
  std::string listing_;
  Bytes screen_;
};

// Each case gives the arguments and the exact stdout expected; --family zx81 reads the same bytes
// with another character set.
TEST_F(ViewCommand, PrintsTextListingsAndPictures) {
  const struct {
    std::string args;
    std::string out;
  } cases[] = {
      {Path("text.bin"), "A__B\r\n<EOF>\n"},
      {Path("text.bin") + " --family zx81", "?$??\r\n<EOF>\n"},
      {Path("controls.bin"), "___\u00E9\r\n<EOF>\n"},
      {Path("text.bin") + " --auto", "A__B\r\n<EOF>\n"},
      {Path("program.bin") + " --basic", listing_},
      {Path("program.bin") + " --auto --header " + Path("header.bin"), listing_},
  };
  for (const auto& c : cases) {
    const CliRun run = View(c.args);
    EXPECT_EQ(run.status, 0) << c.args << "\n" << run.err;
    EXPECT_EQ(run.out, c.out) << c.args;
  }

  // Both pictures must match, byte for byte, the PNG drawn here from the same screen bytes.
  ASSERT_EQ(View(Path("screen.bin") + " --screen " + Path("screen.png")).status, 0);
  ASSERT_EQ(View(Path("screen.bin") + " --auto --screen " + Path("auto.png")).status, 0);
  ASSERT_TRUE(WritePng(dir_ / "expected.png", SpectrumScreenPicture(screen_)));
  EXPECT_EQ(ReadBytes(dir_ / "screen.png"), ReadBytes(dir_ / "expected.png"));
  EXPECT_EQ(ReadBytes(dir_ / "auto.png"), ReadBytes(dir_ / "expected.png"));
}

// The cases give 1 for wrong usage, 2 for input that cannot be read or is not what was asked for,
// and 4 when the picture cannot be written.
TEST_F(ViewCommand, FailuresSayWhatIsWrong) {
  const struct {
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      {"", 1, "no block file"},
      {Path("text.bin") + " --family zx99", 1, "unknown family zx99"},
      {Path("text.bin") + " --basic --auto", 1, "exclude each other"},
      {Path("screen.bin") + " --auto", 1, "give --screen OUT.png"},
      {Path("missing.bin"), 2, "missing.bin"},
      {Path("text.bin") + " --header " + Path("text.bin"), 2, "is not a Spectrum header"},
      {Path("screen.bin") + " --screen " + Path("no/folder/x.png"), 4, "x.png"},
  };
  for (const auto& c : cases) {
    const CliRun run = View(c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
  }
}

// What is no block file is refused at once, and a huge one costs no more than what is shown: the
// runs get little memory and little time, which reading the whole input would pass.
TEST_F(ViewCommand, ReadsNoMoreThanItShows) {
  // Opening this for reading would block, so any run that opened it would be stopped by the
  // timeout rather than refuse it.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);  // no writer will ever come
  {
    std::ofstream huge(dir_ / "huge.bin", std::ios::binary);
    // 4LL << 30 is 4294967296, so with the byte put after it the file holds 4 GB + 1 bytes, nearly
    // all zeros.
    huge.seekp(4LL << 30);  // 4 GB, sparse
    huge.put('x');
  }
  // The shown part of the huge file is kViewerCutBytes zero bytes, each shown as '_', then the cut
  // notice.
  std::string cut(kViewerCutBytes, '_');
  cut += "\r\n<CUT: File too big to be previewed in this box.>\n";
  const struct {
    std::string args;
    int status;
    std::string out_or_message;
  } cases[] = {
      {"/dev/zero", 2, "not a regular file"},
      {"/dev/zero --basic", 2, "not a regular file"},
      {Path("fifo"), 2, "not a regular file"},
      {Path("text.bin") + " --header " + Path("fifo"), 2, "not a regular file"},
      {Path("huge.bin"), 0, cut},
      {Path("huge.bin") + " --basic", 2, "longer than any tape block"},
      {Path("text.bin") + " --header " + Path("huge.bin"), 2, "is not a Spectrum header"},
  };
  for (const auto& c : cases) {
    // About 300 MB of virtual memory and 20 seconds for each run, too little to read all 4 GB.
    const CliRun run = View(c.args, "ulimit -v 300000; timeout 20 ");
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
    // Runs that succeed are checked on stdout, failing ones on stderr.
    EXPECT_NE((c.status == 0 ? run.out : run.err).find(c.out_or_message), std::string::npos)
        << c.args << "\n"
        << run.err;
  }
}

}  // namespace
}  // namespace morvandell
