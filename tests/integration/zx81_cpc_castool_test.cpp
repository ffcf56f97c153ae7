// ZX81 programs and Amstrad CPC tapes made here, rendered to sound by mame-tools' castool and
// decoded by morvandell-cli: the ZX81 program must come back as it was saved, and every CPC
// record must come back whole with its CRCs right, also from the .cdt written of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    // The program's bytes are random, so its system variables need not be consistent: the
    // check may say BAD, which the CLI reports with status 5 after writing the file.
    const int status = Shell(std::string(MORVANDELL_CLI) + " decode " + Quoted(dir / "tape.wav") +
                             " --family zx81 -o " + Quoted(dir / "out.p") + " >/dev/null 2>&1");
    ASSERT_TRUE(status == 0 || status == 5) << size << ": status " << status;
    const Bytes decoded = ReadBytes(dir / "out.p");
    ASSERT_GE(decoded.size(), program.size()) << size;
    EXPECT_TRUE(std::equal(program.begin(), program.end(), decoded.begin())) << size;
    // The packing may add 0 bytes at the end, nothing else.
    EXPECT_TRUE(std::all_of(decoded.begin() + static_cast<std::ptrdiff_t>(program.size()),
                            decoded.end(), [](uint8_t b) { return b == 0; }))
        << size;
  }
}

// The threshold is chosen for the ZX81 decoders too: a render coupled through a capacitor at
// 80 Hz rests at the default threshold between its bursts, and one at -24 dBFS never reaches
// it.
TEST(Zx81CastoolRender, AcCoupledAndQuietRendersDecodeAtTheirOwnThreshold) {
  struct Case {
    const char* what;
    const char* sox_effects;
  };
  const Case cases[] = {
      {"AC coupled, 22050 Hz 8-bit", "-r 22050 -b 8 {} gain -3 highpass 80"},
      {"-24 dBFS, 48 kHz 24-bit", "-r 48000 -b 24 {} gain -24"},
  };
  const ScratchDir dir;
  const Bytes program = Zx81Program(1869, 7);
  WriteBytes(dir / "source.p", program);
  ASSERT_EQ(Shell("castool convert zx81_p " + Quoted(dir / "source.p") + " " +
                  Quoted(dir / "clean.wav") + " >/dev/null 2>&1"),
            0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string effects = c.sox_effects;
    effects.replace(effects.find("{}"), 2, Quoted(dir / "render.wav"));
    ASSERT_EQ(Shell("sox -V1 " + Quoted(dir / "clean.wav") + " " + effects), 0);
    const CliRun run = RunCli(
        "decode " + Quoted(dir / "render.wav") + " --family zx81 -o " + Quoted(dir / "out.p"), dir);
    ASSERT_TRUE(run.status == 0 || run.status == 5) << run.err;
    const Bytes decoded = ReadBytes(dir / "out.p");
    ASSERT_GE(decoded.size(), program.size());
    EXPECT_TRUE(std::equal(program.begin(), program.end(), decoded.begin()));
    EXPECT_TRUE(std::all_of(decoded.begin() + static_cast<std::ptrdiff_t>(program.size()),
                            decoded.end(), [](uint8_t b) { return b == 0; }));
  }
}

// A consistent .P file: VERSN 0, a program of `size` bytes from 407D hex, a collapsed display
// and no variables (E_LINE just past their end mark).
Bytes ConsistentZx81Program(size_t size) {
  const auto d_file = static_cast<uint16_t>(0x407D + size);
  const auto vars = static_cast<uint16_t>(d_file + 25);
  Bytes program = Pattern(vars + 1 - 0x4009, 3);
  program[0] = 0;
  const auto set = [&](uint16_t address, uint16_t word) {
    program[address - 0x4009] = static_cast<uint8_t>(word & 0xFF);
    program[address - 0x4009 + 1] = static_cast<uint8_t>(word >> 8);
  };
  set(0x400C, d_file);
  set(0x400E, static_cast<uint16_t>(d_file + 1));
  set(0x4010, vars);
  set(0x4014, static_cast<uint16_t>(vars + 1));
  std::fill(program.begin() + (d_file - 0x4009), program.end() - 1, 0x76);
  program.back() = 0x80;
  return program;
}

// A render passed through a tape-like chain (half level, AC coupling at 150 Hz, a 5 kHz
// low-pass, hiss) still decodes to the program, and its system variables show it whole.
TEST(Zx81CastoolRender, WornRenderDecodesToTheProgram) {
  const ScratchDir dir;
  const Bytes program = ConsistentZx81Program(900);
  WriteBytes(dir / "source.p", program);
  ASSERT_EQ(Shell("castool convert zx81_p " + Quoted(dir / "source.p") + " " +
                  Quoted(dir / "clean.wav") + " >/dev/null 2>&1"),
            0);
  ASSERT_EQ(Shell("sox " + Quoted(dir / "clean.wav") + " " + Quoted(dir / "chain.wav") +
                  " vol 0.5 highpass -1 150 lowpass 5000 && sox " + Quoted(dir / "chain.wav") +
                  " " + Quoted(dir / "hiss.wav") + " synth whitenoise vol 0.02 && sox -m " +
                  Quoted(dir / "chain.wav") + " " + Quoted(dir / "hiss.wav") + " " +
                  Quoted(dir / "worn.wav")),
            0);
  const CliRun run = RunCli(
      "decode " + Quoted(dir / "worn.wav") + " --family zx81 --json -o " + Quoted(dir / "out.p"),
      dir);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"check\": \"OK\""), std::string::npos) << run.out;
  const Bytes decoded = ReadBytes(dir / "out.p");
  ASSERT_GE(decoded.size(), program.size());
  EXPECT_TRUE(std::equal(program.begin(), program.end(), decoded.begin()));
}

// The CPC firmware's timings at 1000 baud in TZX T-states: a 1 bit is a wave twice as long as
// a 0 bit; the pilot is 2048 waves of a 1 bit; the synchronisation bit is a 0 bit.
constexpr uint32_t kCpcZeroHalfWave = 1167;
constexpr uint32_t kCpcOneHalfWave = 2 * kCpcZeroHalfWave;
constexpr uint32_t kCpcPilotWaves = 2048;

// A TZX turbo data block (0x11) with the CPC timings at 1000 baud, or at another speed given
// by the pulse of a 0 bit.
void AppendCpcBlock(Bytes& cdt, const Bytes& data, uint32_t zero = kCpcZeroHalfWave) {
  cdt.push_back(0x11);
  for (uint32_t t : {2 * zero, zero, zero, zero, 2 * zero, 2 * kCpcPilotWaves})
    AppendWord(cdt, t, 2);
  cdt.push_back(8);          // bits used in the last byte
  AppendWord(cdt, 1000, 2);  // pause after the block, ms
  AppendWord(cdt, static_cast<uint32_t>(data.size()), 3);
  cdt.insert(cdt.end(), data.begin(), data.end());
}

// A record as the CPC firmware writes it: the sync byte, the data in 256-byte segments (the
// last one padded with 0 bytes), each followed by its CRC-16/CCITT (from FFFF, inverted, high
// byte first), and a trailer of 1 bits.
Bytes CpcRecord(uint8_t sync, const Bytes& data) {
  constexpr size_t kSegment = 256;
  Bytes record = {sync};
  for (size_t start = 0; start < data.size(); start += kSegment) {
    Bytes segment(
        data.begin() + static_cast<std::ptrdiff_t>(start),
        data.begin() + static_cast<std::ptrdiff_t>(std::min(start + kSegment, data.size())));
    segment.resize(kSegment, 0);
    uint16_t crc = 0xFFFF;
    for (const uint8_t byte : segment) {
      crc ^= static_cast<uint16_t>(byte << 8);
      for (int bit = 0; bit < 8; ++bit)
        crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    crc = static_cast<uint16_t>(~crc);
    record.insert(record.end(), segment.begin(), segment.end());
    record.push_back(static_cast<uint8_t>(crc >> 8));
    record.push_back(static_cast<uint8_t>(crc & 0xFF));
  }
  record.insert(record.end(), 4, 0xFF);
  return record;
}

Bytes CdtOf(const std::vector<Bytes>& records, uint32_t zero = kCpcZeroHalfWave) {
  Bytes cdt = {'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
  for (const Bytes& record : records) AppendCpcBlock(cdt, record, zero);
  return cdt;
}

// The pulse of a 0 bit of each turbo data block (0x11) of a CDT written here, which holds
// only those, pauses (0x20) and texts (0x30).
std::vector<uint32_t> ZeroPulsesOf(const Bytes& cdt) {
  std::vector<uint32_t> zeros;
  const auto word = [&cdt](size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | cdt.at(at + static_cast<size_t>(i));
    return value;
  };
  for (size_t at = 10; at < cdt.size();) {
    switch (cdt[at]) {
      case 0x11:
        zeros.push_back(word(at + 7, 2));
        at += 19 + word(at + 16, 3);
        break;
      case 0x20:
        at += 3;
        break;
      case 0x30:
        at += 2 + cdt.at(at + 1);
        break;
      default:
        ADD_FAILURE() << "block " << int{cdt[at]} << " at " << at;
        return zeros;
    }
  }
  return zeros;
}

// Renders `cdt` with castool, decodes it and expects every record back in its block file, and
// every segment's CRC right.
void ExpectRecordsDecoded(const ScratchDir& dir, const std::string& name, const Bytes& cdt,
                          const std::vector<Bytes>& records) {
  WriteBytes(dir / (name + ".cdt"), cdt);
  ASSERT_EQ(Shell("castool convert cdt " + Quoted(dir / (name + ".cdt")) + " " +
                  Quoted(dir / (name + ".wav")) + " >/dev/null 2>&1"),
            0);
  const CliRun run =
      RunCli("decode " + Quoted(dir / (name + ".wav")) + " --family cpc --json --blocks " +
                 Quoted(dir / name) + " -o " + Quoted(dir / (name + "-out.cdt")),
             dir);
  ASSERT_EQ(run.status, 0) << run.err;
  size_t checks = 0;
  for (size_t at = run.out.find("\"check\": \"OK\""); at != std::string::npos;
       at = run.out.find("\"check\": \"OK\"", at + 1))
    ++checks;
  EXPECT_EQ(checks, records.size()) << run.out;
  for (size_t n = 0; n < records.size(); ++n)
    EXPECT_EQ(ReadBytes(dir / (name + "/Block" + std::to_string(n) + ".bin")), records[n])
        << name << ": record " << n;
}

// The firmware saves at any speed (SPEED WRITE 1 is 2000 baud): the .cdt written keeps each
// record's own timing, so it plays back at the speed the tape was saved at.
TEST(CpcCastoolRender, TheCdtKeepsEachRecordsSpeed) {
  const std::vector<Bytes> records = {CpcRecord(0x2C, Pattern(64, 3)),
                                      CpcRecord(0x16, Pattern(2048, 5))};
  for (const uint32_t zero : {kCpcZeroHalfWave, 583u}) {
    SCOPED_TRACE(zero);
    const ScratchDir dir;
    ExpectRecordsDecoded(dir, "source", CdtOf(records, zero), records);
    const std::vector<uint32_t> written = ZeroPulsesOf(ReadBytes(dir / "source-out.cdt"));
    ASSERT_EQ(written.size(), records.size());
    // castool renders at 44100 Hz, each pulse a whole number of samples: 583 T-states become 7
    // samples, 556 T-states. The image holds what the sound holds.
    const double rendered = std::round(zero * 44100.0 / 3500000) * 3500000 / 44100;
    for (const uint32_t pulse : written) EXPECT_NEAR(pulse, rendered, rendered * 0.03);
    ExpectRecordsDecoded(dir, "again", ReadBytes(dir / "source-out.cdt"), records);
  }
}

TEST(CpcCastoolRender, RecordsDecodeWithTheirCrcsAndRerenderFromTheCdt) {
  const Bytes file = Pattern(5000, 11);
  Bytes header(64, 0);
  std::copy_n("PROGRAM", 7, header.begin());
  const std::vector<std::vector<Bytes>> tapes = {
      {CpcRecord(0x16, Pattern(2048, 7))},
      {CpcRecord(0x2C, header), CpcRecord(0x16, Bytes(file.begin(), file.begin() + 2048)),
       CpcRecord(0x16, Bytes(file.begin() + 2048, file.end()))},
  };
  for (size_t t = 0; t < tapes.size(); ++t) {
    const ScratchDir dir;
    ExpectRecordsDecoded(dir, "source", CdtOf(tapes[t]), tapes[t]);
    // The .cdt written from the decoded records plays them back as they were.
    ExpectRecordsDecoded(dir, "again", ReadBytes(dir / "source-out.cdt"), tapes[t]);
  }
}

}  // namespace
}  // namespace morvandell
