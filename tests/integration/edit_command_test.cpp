// Runs the built `morvandell-cli edit` on a 20-sample recording.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "audio/wav_writer.h"
#include "editing/signal_filters.h"
#include "tests/support/sound_files.h"

namespace morvandell {
namespace {

using audio_test::ReadBytes;
using audio_test::ScratchDir;
using audio_test::WavHeader;
using audio_test::WriteBytes;
using Bytes = std::vector<uint8_t>;

class EditCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    for (uint8_t value = 100; value < 120; ++value) samples_.push_back(value);
    ASSERT_TRUE(Save_Wav(samples_, dir_ / "in.wav"));
  }

  // Exit status of `edit in.wav -o out.wav ARGS`; stderr in err_.
  int Edit(const std::string& args, const std::string& output = "out.wav") {
    const std::string command = std::string("'") + MORVANDELL_CLI + "' edit '" + (dir_ / "in.wav") +
                                "' -o '" + (dir_ / output) + "' " + args + " 2>'" +
                                (dir_ / "stderr") + "'";
    const int raw = std::system(command.c_str());
    const Bytes err = ReadBytes(dir_ / "stderr");
    err_.assign(err.begin(), err.end());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  // The samples of the input with `change` made to them.
  template <class Change>
  Bytes Expected(Change change) const {
    Bytes samples = samples_;
    change(samples);
    return samples;
  }

  ScratchDir dir_;
  Bytes samples_;  // 100, 101, ..., 119
  std::string err_;
};

Bytes WavFile(const Bytes& samples) {
  Bytes file = WavHeader(1, 22050, 8, static_cast<uint32_t>(samples.size()));
  file.insert(file.end(), samples.begin(), samples.end());
  return file;
}

TEST_F(EditCommand, AppliesTheOperationsInOrder) {
  const auto at = [](Bytes& s, size_t i) { return s.begin() + static_cast<ptrdiff_t>(i); };
  const struct {
    const char* args;
    Bytes samples;
  } cases[] = {
      {"", samples_},
      {"--cut 2:5", Expected([&](Bytes& s) { s.erase(at(s, 2), at(s, 5)); })},
      {"--silence 3:4", Expected([&](Bytes& s) { s[3] = s[4] = 128; })},
      {"--insert-silence 1:1", Expected([&](Bytes& s) { s.insert(at(s, 1), 22, 128); })},
      {"--insert-silence 500:1", Expected([&](Bytes& s) { s.insert(at(s, 19), 22, 128); })},
      {"--azimuth 10:12", Expected([&](Bytes& s) {
         s[10] = 127;
         s[11] = 128;
         s[12] = 129;
       })},
      // Each distance from 128 tripled (held at 0); a coefficient of -0.5 flattens to 128.
      {"--expand 2:4:1", Expected([&](Bytes& s) {
         s[2] = 50;
         s[3] = 53;
         s[4] = 56;
       })},
      {"--expand 1:19:-0.5", Expected([&](Bytes& s) { std::fill(at(s, 1), s.end(), 128); })},
      // Muting leaves the selection's first sample and the levels outside the band.
      {"--mute 3:6:103:105", Expected([&](Bytes& s) { s[4] = s[5] = 128; })},
      // A tip made by silencing one sample of the ramp becomes a pulse reaching 200; the ramp's
      // last sample has no follower and is left as it is.
      {"--silence 6:6 --rebuild 2:19:119:140:200", Expected([&](Bytes& s) { s[6] = 200; })},
      // Each operation works on what the one before it left: samples 3 and 4 are old 6 and 7.
      {"--cut 2:5 --silence 3:4", Expected([&](Bytes& s) {
         s.erase(at(s, 2), at(s, 5));
         s[3] = s[4] = 128;
       })},
      // The repair filters. The ramp has no peak and never crosses 128, so symmetry and
      // resynthesis first get one from an earlier operation.
      {"--reverse", Expected([](Bytes& s) { ReverseSignal(s); })},
      {"--reverse-range 3:5", Expected([](Bytes& s) {
         s[3] = 152;
         s[4] = 151;
         s[5] = 150;
       })},
      {"--clean", Expected([](Bytes& s) { CleanSignal(s); })},
      {"--stretch", Expected([](Bytes& s) { StretchLevels(s); })},
      {"--silence 5:6 --symmetry", Expected([](Bytes& s) {
         s[5] = 128;
         s[6] = 139;  // the edge from the peak 128 down to 107 centred: offset 11
         s[7] = 118;
       })},
      {"--reverse-range 5:9 --redraw", Expected([](Bytes& s) {
         ReverseRange(s, {5, 9});
         RedrawHarmonics(s);
       })},
      // --undo steps back one operation, filters and adjust operations included, and at the
      // first recording gives it again; --redo steps forward; nothing to undo changes nothing.
      {"--undo --redo", samples_},
      {"--cut 2:5 --silence 3:4 --undo", Expected([&](Bytes& s) { s.erase(at(s, 2), at(s, 5)); })},
      {"--cut 2:5 --silence 3:4 --undo --undo --undo --redo",
       Expected([&](Bytes& s) { s.erase(at(s, 2), at(s, 5)); })},
      {"--expand 2:4:1 --reverse --undo --undo", samples_},
      {"--silence 3:4 --undo --redo --redo", Expected([&](Bytes& s) { s[3] = s[4] = 128; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    ASSERT_EQ(Edit(c.args), 0) << err_;
    EXPECT_EQ(ReadBytes(dir_ / "out.wav"), WavFile(c.samples));
  }
}

TEST_F(EditCommand, ARefusedOperationWritesNothing) {
  const struct {
    const char* args;
    int status;
    const char* message;
  } cases[] = {
      {"--cut 5:2", 1, "--cut 5:2: expected A:B"},
      {"--silence 0:3", 1, "--silence 0:3: expected A:B"},
      {"--azimuth 3", 1, "--azimuth 3: expected A:B"},
      {"--cut 5:20", 1, "--cut 5:20 refused, nothing written: B lies past the last sample 19"},
      {"--cut 2:5 --silence 10:19", 1, "--silence 10:19 refused"},  // 16 samples are left
      {"--insert-silence 5:12abc", 1, "\"12abc\" is not a number"},
      {"--insert-silence 5:0", 1, "--insert-silence 5:0 refused"},
      {"--insert-silence 0:10", 1, "expected AT:MS"},
      {"--expand 2:4", 1, "--expand 2:4: expected A:B:COEFF"},
      {"--expand 2:4:nan", 1, "expected A:B:COEFF"},
      {"--mute 2:4:10:256", 1, "--mute 2:4:10:256: expected A:B:LO:HI"},
      {"--rebuild 0:4:1:2:3", 1, "expected A:B:LO:HI:E"},
      {"--rebuild 2:20:1:2:3", 1, "--rebuild 2:20:1:2:3 refused, nothing written: B lies past"},
      {"--mirror", 1, "unknown option --mirror"},
      {"--reverse-range", 1, "option --reverse-range needs a value"},
      {"--reverse-range 0:3", 1, "--reverse-range 0:3: expected A:B"},
      {"--reverse --reverse-range 5:20", 1,
       "--reverse-range 5:20 refused, nothing written: B lies past the last sample 19"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    WriteBytes(dir_ / "out.wav", {1, 2, 3});
    EXPECT_EQ(Edit(c.args), c.status);
    EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
    EXPECT_EQ(ReadBytes(dir_ / "out.wav"), (Bytes{1, 2, 3}));
  }
}

TEST_F(EditCommand, ExitStatusOfFileFaults) {
  EXPECT_EQ(Edit("--cut 2:5", "missing/out.wav"), 4) << err_;
  std::filesystem::remove(dir_ / "in.wav");
  EXPECT_EQ(Edit("--cut 2:5"), 2) << err_;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.wav"));
}

// The help gives every filter's option with the "Tools" menu entry that runs the same filter.
TEST(EditHelp, QuotesTheMenuEntryOfEveryFilter) {
  ScratchDir dir;
  const std::string command =
      std::string("'") + MORVANDELL_CLI + "' edit --help >'" + (dir / "help") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const Bytes out = ReadBytes(dir / "help");
  const std::string help(out.begin(), out.end());
  for (const SignalFilter* filter : RegisteredFilters()) {
    const std::regex row("\n  --" + std::string(filter->CliName) + " [^\n]*\"[^\"\n]+\"");
    EXPECT_TRUE(std::regex_search(help, row)) << filter->CliName;
  }
}

}  // namespace
}  // namespace morvandell
