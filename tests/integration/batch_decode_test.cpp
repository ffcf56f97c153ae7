// Runs the built `morvandell-cli decode INPUT... --out-dir DIR` on a folder of recordings
// rendered here: clean, worn, one with a block whose checksum fails, one that is no sound file
// and one with no tape on it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/wav_writer.h"
#include "tests/support/shell.h"
#include "tests/support/spectrum_signal.h"
#include "tests/support/tzx_loads.h"

namespace morvandell {
namespace {

using namespace tool_run;
namespace fs = std::filesystem;

// Builds the TAP image the CLI is expected to write: each body is framed by its length as a
// two-byte word, then its bytes. So a 19-byte header becomes 19, 0 followed by the 19 bytes. Order
// and count of the bodies are kept as given.
Bytes TapOf(const std::vector<Bytes>& bodies) {
  Bytes tap;
  for (const Bytes& body : bodies) {
    AppendWord(tap, static_cast<uint32_t>(body.size()), 2);
    tap.insert(tap.end(), body.begin(), body.end());
  }
  return tap;
}

// Renders the bodies as one recording. It leads with 5000 samples of silence, then puts down each
// body as one block in order. The returned samples go straight to Save_Wav.
Bytes Render(const std::vector<Bytes>& bodies) {
  testing::SquareTape tape;
  tape.Silence(5000);
  for (const Bytes& body : bodies) tape.Block(body);
  return tape.samples();
}

// The status the JSON report gives the recording whose path ends in `name`.
std::string ReportedStatus(const std::string& report, const std::string& name) {
  // The entry is found by the name followed directly by the "output" key, so a name matches only
  // where it ends an entry's input path. This depends on the report's exact spacing. The fallback
  // text equals no real status, so a missing entry fails with a readable value; notes.txt is
  // expected to give exactly this.
  const size_t input = report.find(name + "\", \"output\"");
  if (input == std::string::npos) return "(not in the report)";
  const std::string key = "\"status\": \"";
  // The search starts at the matched entry, so the first status key after it is this entry's own.
  const size_t status = report.find(key, input) + key.size();
  return report.substr(status, report.find('"', status) - status);
}

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Lists only the folder's direct entries, so a subfolder such as "side" counts as one name. The
// error_code overload turns a missing folder into an empty list instead of an exception. Sorting
// makes the comparisons independent of directory order.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored))
    names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

class BatchDecode : public ::testing::Test {
 protected:
  // Writes six inputs under in/: clean, worn inside a subfolder (so the output must mirror it as
  // out/side), damaged, broken (3000 bytes of 'x', no WAV header), silence (50000 samples at the
  // 8-bit midpoint 128) and a text file.
  void SetUp() override {
    fs::create_directories(dir_ / "in/side");
    ASSERT_TRUE(Save_Wav(Render({header_, data_}), dir_ / "in/clean.wav"));
    Bytes worn = Render({header_, data_});
    testing::WeakenShortPulsesAfterLongOnes(worn);
    ASSERT_TRUE(Save_Wav(worn, dir_ / "in/side/worn.wav"));
    Bytes damaged = data_;
    // The last body byte is the one flipped. The decoder still keeps the bytes it read, so an
    // image is expected even for this recording.
    damaged.back() ^= 0x55;  // the checksum no longer matches
    ASSERT_TRUE(Save_Wav(Render({header_, damaged}), dir_ / "in/damaged.wav"));
    // This is the image expected from damaged.wav: the altered bytes framed as TAP, not the clean
    // ones.
    damaged_tap_ = TapOf({header_, damaged});
    WriteBytes(dir_ / "in/broken.wav", Bytes(3000, 'x'));
    ASSERT_TRUE(Save_Wav(Bytes(50000, 128), dir_ / "in/silence.wav"));
    WriteBytes(dir_ / "in/notes.txt", Bytes(10, 'n'));  // not a recording: not searched
  }
  // The whole in/ folder is passed as one input, and dir_ is the working folder.
  CliRun Batch(const std::string& args) {
    return RunCli("decode " + Quoted(dir_ / "in") + " " + args, dir_);
  }

  ScratchDir dir_;
  // The header announces 5 bytes, which matches the 5-byte payload of data_. A mismatch would make
  // the data block BAD even with a good checksum.
  const Bytes header_ = testing::HeaderBody("batchtape ", 5);
  const Bytes data_ = testing::TapBody(0xFF, {10, 20, 30, 40, 50});
  Bytes damaged_tap_;
};

TEST_F(BatchDecode, DecodesAFolderReportsEachRecordingAndSkipsWhatIsDone) {
  CliRun run = Batch("--out-dir " + Quoted(dir_ / "out") + " --format tap -j 2 --report " +
                     Quoted(dir_ / "report.json"));
  EXPECT_EQ(run.status, 5) << run.err;  // a BAD block outranks the recordings that gave nothing
  EXPECT_EQ(ReadBytes(dir_ / "out/clean.tap"), TapOf({header_, data_}));
  EXPECT_EQ(ReadBytes(dir_ / "out/side/worn.tap"), TapOf({header_, data_}));
  EXPECT_EQ(ReadBytes(dir_ / "out/damaged.tap"), damaged_tap_);
  // Only the recordings that gave blocks get an image. Broken and silence leave nothing in out/,
  // and notes.txt is never searched.
  EXPECT_EQ(FilesIn(dir_ / "out"), (std::vector<std::string>{"clean.tap", "damaged.tap", "side"}));

  std::string report = Text(ReadBytes(dir_ / "report.json"));
  const std::pair<const char*, const char*> statuses[] = {
      {"clean.wav", "decoded"},           {"worn.wav", "decoded"},
      {"damaged.wav", "some blocks BAD"}, {"broken.wav", "unreadable"},
      {"silence.wav", "nothing decoded"}, {"notes.txt", "(not in the report)"}};
  // Each recording's status is checked, including that notes.txt is absent.
  for (const auto& [name, status] : statuses) EXPECT_EQ(ReportedStatus(report, name), status);
  // The report must carry per-recording detail, at least a trigger key and the BAD check of the
  // damaged block.
  EXPECT_NE(report.find("\"trigger\": "), std::string::npos) << report;
  EXPECT_NE(report.find("\"check\": \"BAD\""), std::string::npos) << report;
  EXPECT_NE(run.out.find("5 recordings: 2 decoded, 1 some blocks BAD, 1 nothing decoded, "
                         "1 unreadable"),
            std::string::npos)
      << run.out;

  // Again: the images are newer than their recordings, so only the failures are tried again.
  const auto written = fs::last_write_time(dir_ / "out/clean.tap");
  // This is the same run without -j. Each existing image is newer than its recording, so that
  // recording is reported as skipped.
  run = Batch("--out-dir " + Quoted(dir_ / "out") + " --format tap --report " +
              Quoted(dir_ / "report.json"));
  // With damaged.wav skipped, no BAD block is met this time. Only silence and broken are tried
  // again, so the run ends with 3 instead of 5.
  EXPECT_EQ(run.status, 3) << run.err;
  report = Text(ReadBytes(dir_ / "report.json"));
  for (const char* name : {"clean.wav", "worn.wav", "damaged.wav"})
    EXPECT_EQ(ReportedStatus(report, name), "skipped") << name;
  // An unchanged write time shows clean.tap was not rewritten, not merely rewritten with the same
  // bytes.
  EXPECT_EQ(fs::last_write_time(dir_ / "out/clean.tap"), written);
}

// Runs with 1, 2 and 4 workers into separate folders. No --format is given, so the images are TZX.
TEST_F(BatchDecode, TheNumberOfWorkersDoesNotChangeTheImages) {
  for (const char* jobs : {"1", "2", "4"}) {
    const CliRun run =
        Batch("--out-dir " + Quoted(dir_ / ("out" + std::string(jobs))) + " -j " + jobs);
    EXPECT_EQ(run.status, 5) << run.err;
  }
  // Each image must be byte-identical across worker counts. The one-worker image must also load
  // through CheckTzxLoads.
  for (const char* name : {"clean.tzx", "damaged.tzx", "side/worn.tzx"}) {
    const Bytes one = ReadBytes(dir_ / ("out1/" + std::string(name)));
    // This keeps two missing or empty images from passing as equal.
    EXPECT_FALSE(one.empty()) << name;
    EXPECT_EQ(ReadBytes(dir_ / ("out2/" + std::string(name))), one) << name;
    EXPECT_EQ(ReadBytes(dir_ / ("out4/" + std::string(name))), one) << name;
    EXPECT_TRUE(CheckTzxLoads(dir_ / ("out1/" + std::string(name)), dir_));
  }
}

// Ctrl+C stops the run after the recording at hand: no partial image, no block folder left,
// and the next run decodes only what is missing.
TEST(BatchDecodeInterrupt, AnInterruptedRunResumes) {
  ScratchDir dir;
  fs::create_directories(dir / "in");
  fs::create_directories(dir / "tmp");
  // One long data block per recording, so decoding 40 copies one at a time leaves time to
  // interrupt before the end.
  const Bytes body = testing::TapBody(0xFF, Bytes(8000, 0x5A));
  ASSERT_TRUE(Save_Wav(Render({body}), dir / "in/tape00.wav"));
  constexpr int kRecordings = 40;
  // The copies are named tape101 to tape139. They sort after tape00, whose image is used below as
  // the reference.
  for (int i = 1; i < kRecordings; ++i)
    fs::copy_file(dir / "in/tape00.wav", dir / ("in/tape" + std::to_string(100 + i) + ".wav"));

  // Plain progress lines go to a file: the first one tells that a recording is done.
  const std::string command = "TMPDIR=" + Quoted(dir / "tmp") + " " + Quoted(MORVANDELL_CLI) +
                              " decode " + Quoted(dir / "in") + " --out-dir " +
                              Quoted(dir / "out") + " -j 1 >/dev/null 2>" + Quoted(dir / "err");
  // Starts the CLI in the background and polls the stderr file every 10 ms for a line beginning
  // "[1/". It then sends SIGINT and returns the exit status from wait.
  const int status =
      Shell("(" + command + ") & pid=$!; until grep -q '^\\[1/' " + Quoted(dir / "err") +
            " 2>/dev/null; do sleep 0.01; done; kill -INT $pid; wait $pid");
  // 128 + 2 is the shell's status for a process ended by signal 2, SIGINT.
  EXPECT_EQ(status, 128 + 2) << Text(ReadBytes(dir / "err"));
  const size_t done = FilesIn(dir / "out").size();
  // At least one recording was finished, but not all 40.
  EXPECT_GE(done, 1u);
  EXPECT_LT(done, static_cast<size_t>(kRecordings));
  // Every image written has the full size of tape00's, so none was cut short by the interrupt.
  for (const std::string& name : FilesIn(dir / "out"))
    EXPECT_EQ(ReadBytes(dir / ("out/" + name)).size(), ReadBytes(dir / "out/tape00.tzx").size())
        << name;
  // TMPDIR points the CLI's temporary files into tmp/, which must be empty after the interrupt.
  EXPECT_TRUE(FilesIn(dir / "tmp").empty());
  EXPECT_TRUE(CheckTzxLoads(dir / "out/tape00.tzx", dir));

  const CliRun run =
      RunCli("decode " + Quoted(dir / "in") + " --out-dir " + Quoted(dir / "out"), dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(FilesIn(dir / "out").size(), static_cast<size_t>(kRecordings));
  // The resumed run must skip exactly as many recordings as the interrupted one finished.
  EXPECT_NE(run.out.find(std::to_string(done) + " skipped"), std::string::npos) << run.out;
}

// A folder that cannot be searched, at the top or deep inside, is a row of its own; the
// recordings around it are decoded.
TEST(BatchDecodeFolders, AFolderThatCannotBeSearchedIsReportedAndPassedOver) {
  ScratchDir dir;
  for (const char* folder : {"in/locked", "in/open", "top"}) fs::create_directories(dir / folder);
  testing::SquareTape tape;
  tape.Silence(5000);
  tape.Block(testing::HeaderBody("folders   ", 5));
  for (const char* name : {"in/open/a.wav", "in/locked/b.wav", "top/c.wav"})
    ASSERT_TRUE(Save_Wav(tape.samples(), dir / name));
  // Root reads every folder: the run is made as an ordinary user then.
  std::string as_user;
  // Root reads folders regardless of permissions. So the CLI runs as uid and gid 65534, and the
  // whole tree is first opened to all so that user can reach it.
  if (::geteuid() == 0) {
    as_user = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
      fs::permissions(entry.path(), fs::perms::all);
    fs::permissions(dir.path(), fs::perms::all);
  }
  // With no permissions, in/locked is met during the search, while top is a folder given directly
  // as an input.
  fs::permissions(dir / "in/locked", fs::perms::none);
  fs::permissions(dir / "top", fs::perms::none);
  const CliRun run =
      RunCli("decode " + Quoted(dir / "in") + " " + Quoted(dir / "top") + " --out-dir " +
                 Quoted(dir / "out") + " --report " + Quoted(dir / "report.json"),
             dir, as_user);
  // Owner permissions come back as soon as the run ends, before any check reads the tree.
  fs::permissions(dir / "in/locked", fs::perms::owner_all);
  fs::permissions(dir / "top", fs::perms::owner_all);
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_TRUE(fs::exists(dir / "out/open/a.tzx"));
  // Each unsearchable folder counts as one row, so three rows means a.wav plus the two folders.
  // b.wav and c.wav are never seen.
  EXPECT_NE(run.out.find("3 recordings: 1 decoded, 2 not searched"), std::string::npos) << run.out;
  const std::string report = Text(ReadBytes(dir / "report.json"));
  for (const char* folder : {"in/locked", "top"}) {
    EXPECT_EQ(ReportedStatus(report, dir / folder), "not searched") << report;
    EXPECT_NE(run.err.find("cannot search the folder " + (dir / folder) + ": Permission denied"),
              std::string::npos)
        << run.err;
  }
}

// Every argument mistake must end with status 1 and its message on stderr.
TEST(BatchDecodeArguments, MistakesAreUsageErrors) {
  ScratchDir dir;
  fs::create_directories(dir / "a");
  fs::create_directories(dir / "b");
  ASSERT_TRUE(Save_Wav(Bytes(1000, 128), dir / "a/x.wav"));
  ASSERT_TRUE(Save_Wav(Bytes(1000, 128), dir / "b/x.wav"));
  const std::string out = " --out-dir " + Quoted(dir / "out");
  const struct {
    std::string args;
    const char* message;
  } cases[] = {
      {Quoted(dir / "a/x.wav") + " " + Quoted(dir / "b/x.wav"), "several inputs need --out-dir"},
      {Quoted(dir / "a/x.wav") + " -j 2", "-j needs --out-dir"},
      {Quoted(dir / "a/x.wav") + out + " -o x.tap", "-o cannot be used with --out-dir"},
      {Quoted(dir / "a/x.wav") + out + " -j 0", "1 to 256"},
      {Quoted(dir / "a/x.wav") + out + " --format wav", "tzx, tap or cdt"},
      {Quoted(dir / "a/x.wav") + " " + Quoted(dir / "b/x.wav") + out, "would both be written"},
      {Quoted(dir / "a/x.wav") + " --out-dir ''", "an empty name for --out-dir"},
      {Quoted(dir / "a/x.wav") + out + " --bogus", "unknown option --bogus"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli("decode " + c.args, dir);
    EXPECT_EQ(run.status, 1) << c.args << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
  }
  // No refused run may create the output folder.
  EXPECT_FALSE(fs::exists(dir / "out"));
  fs::create_directories(dir / "empty");
  const CliRun empty = RunCli("decode " + Quoted(dir / "empty") + out, dir);
  // An empty folder is not a usage error: it ends with 3, like a recording with nothing decoded.
  EXPECT_EQ(empty.status, 3);
  EXPECT_NE(empty.err.find("no recording found"), std::string::npos) << empty.err;

  const CliRun version = RunCli("--version", dir);
  EXPECT_EQ(version.status, 0);
  // Using rfind with position 0 checks that the output starts with the prefix.
  EXPECT_EQ(version.out.rfind("morvandell-cli ", 0), 0u) << version.out;
}

}  // namespace
}  // namespace morvandell
