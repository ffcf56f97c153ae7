// Spectrum tapes rendered by tape2wav and worn by sox the ways real tapes and transfers are
// (scripts/render-degraded.sh), decoded by morvandell-cli: every block must come out byte-exact
// with its checksum OK, and no block may be OK with wrong bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/shell.h"
#include "tests/support/spectrum_signal.h"

namespace morvandell {
namespace {

using namespace tool_run;

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

struct Degradation {
  const char* kind;
  const char* file;     // what the script writes for it
  const char* channel;  // the channel the decoder must settle on
};

TEST(DegradedRecordings, EveryBlockComesOutByteExact) {
  const ScratchDir dir;
  std::vector<uint8_t> payload(400);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 37 + i / 5);
  const std::vector<std::vector<uint8_t>> bodies = {testing::HeaderBody("worn tape ", 400),
                                                    testing::TapBody(0xFF, payload)};
  Bytes tap;
  for (const auto& body : bodies) {
    AppendWord(tap, static_cast<uint32_t>(body.size()), 2);
    tap.insert(tap.end(), body.begin(), body.end());
  }
  WriteBytes(dir / "source.tap", tap);

  const Degradation cases[] = {
      {"noise", "noise.wav", "mono"},
      {"hiss", "hiss.wav", "mono"},  // as loud as the quiet half of the waves: the copy's gate
      {"hum", "hum.wav", "mono"},    // too strong for the plain decoding: needs the conditioning
      {"dropouts", "dropouts.wav", "mono"},
      {"ac-lowpass", "ac-lowpass.wav", "mono"},
      {"junk-stereo", "junk-stereo.wav", "right"},  // the louder left channel holds no tape
      {"fast", "fast.wav", "mono"},
      {"slow", "slow.wav", "mono"},
      {"wow", "wow.wav", "mono"},
      {"11025", "11025.wav", "mono"},
      {"ogg", "ogg.ogg", "mono"},
  };
  std::string kinds;
  for (const Degradation& c : cases) kinds += std::string(" ") + c.kind;
  ASSERT_EQ(Shell("bash " + Quoted(MORVANDELL_SOURCE_DIR "/scripts/render-degraded.sh") + " " +
                  Quoted(dir / "source.tap") + " " + Quoted(dir / "renders") + kinds),
            0);

  for (const Degradation& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string out = dir / "out.tap";
    std::remove(out.c_str());
    const CliRun run = RunCli("decode " + Quoted(dir / (std::string("renders/") + c.file)) +
                                  " -o " + Quoted(out) + " --json",
                              dir);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ReadBytes(out) == tap) << "the decoded TAP differs\n" << run.out;
    EXPECT_EQ(Count(run.out, "\"check\": \"OK\""), bodies.size()) << run.out;
    EXPECT_EQ(Count(run.out, "\"check\": \"BAD\""), 0u) << run.out;
    EXPECT_NE(run.out.find(std::string("\"channel\": \"") + c.channel + "\""), std::string::npos);
  }
}

// The hum render fails without the conditioning: the test above would not see it work.
TEST(DegradedRecordings, HumDecodesOnlyFromTheConditionedCopy) {
  const ScratchDir dir;
  const std::vector<uint8_t> body = testing::TapBody(0xFF, std::vector<uint8_t>(200, 0x5A));
  Bytes tap;
  AppendWord(tap, static_cast<uint32_t>(body.size()), 2);
  tap.insert(tap.end(), body.begin(), body.end());
  WriteBytes(dir / "source.tap", tap);
  ASSERT_EQ(Shell("bash " + Quoted(MORVANDELL_SOURCE_DIR "/scripts/render-degraded.sh") + " " +
                  Quoted(dir / "source.tap") + " " + Quoted(dir / "renders") + " hum"),
            0);
  const std::string wav = Quoted(dir / "renders/hum.wav");
  const CliRun plain = RunCli("decode " + wav + " --condition off --json", dir);
  EXPECT_EQ(Count(plain.out, "\"check\": \"OK\""), 0u) << plain.out;
  const CliRun conditioned =
      RunCli("decode " + wav + " -o " + Quoted(dir / "out.tap") + " --json", dir);
  EXPECT_EQ(conditioned.status, 0) << conditioned.err;
  EXPECT_TRUE(ReadBytes(dir / "out.tap") == tap) << conditioned.out;
  EXPECT_NE(conditioned.out.find("conditioned copy"), std::string::npos) << conditioned.out;
}

}  // namespace
}  // namespace morvandell
