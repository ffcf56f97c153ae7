// Counts the blocks that the decoder calls right (OK or OK*) while their bytes are wrong. Tapes
// of random Spectrum blocks (headers with their data at ROM speed, headerless blocks from turbo
// loaders at 0.5x to 1.4x the ROM's timings, 2 to 7000 bytes) are rendered at 44.1 kHz 16-bit,
// damaged the ways tapes and their transfers damage them, and decoded as `morvandell-cli decode`
// decodes them. A block called right is wrong when its bytes are those of no block of the tape.
//
//   false_ok_count [TAPES] [SEED] [THREADS]   (default 400 tapes, seed 1, one thread per core)
//
// Prints one row per kind of damage and the totals. Lossy codecs go through sox (OGG Vorbis),
// which must be on PATH for those rows; without it they are skipped.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "cli/recording_decode.h"
#include "decoder/tape_families.h"
#include "session/session.h"
#include "tests/support/spectrum_signal.h"

namespace morvandell {
namespace {

// Every sample position and filter coefficient below assumes this output rate, which WriteWav also
// writes into its header.
constexpr double kRate = 44100;
// T-states per second: a pulse of t T-states lasts t * kRate / kClock samples, so the ROM's zero
// of 855 lasts about 10.77 samples and its one about 21.55.
constexpr double kClock = 3500000;
constexpr int kRomPilot = 2168, kRomSync1 = 667, kRomSync2 = 735, kRomZero = 855, kRomOne = 1710;
constexpr int kHeaderPilotPulses = 8063, kDataPilotPulses = 3223;

using Bytes = std::vector<uint8_t>;

// One block as rendered: its pilot, two sync pulses, the body's bits, then pauseSeconds of
// silence.
struct TapeBlock {
  Bytes body;
  double timing = 1.0;  // bit and sync pulses as a share of the ROM's
  double pilot = 1.0;   // the pilot pulse as a share of the ROM's
  int pilotPulses = kDataPilotPulses;
  double pauseSeconds = 1.0;
};

// Square-wave edges at the block's pulse lengths, softened by a recorder's band.
class Renderer {
 public:
  explicit Renderer(double amplitude) : amplitude_(amplitude) {}
  // The end of each pulse is kept as a fractional sample position in due_, and samples are added
  // until the store reaches it, so rounding never accumulates: three ROM pilot pulses of 27.32
  // samples end at 27.3, 54.6 and 82.0, giving 28, 27 and 27 samples.
  void Pulse(double tstates) {
    due_ += tstates * kRate / kClock;
    while (static_cast<double>(samples_.size()) < due_) samples_.push_back(high_ ? 1.0f : -1.0f);
    // The level flips after every pulse, so two pulses make one full wave.
    high_ = !high_;
  }
  // due_ moves to the new end, dropping any fraction the last pulse left; high_ is not reset, so
  // the next block starts with whichever level follows.
  void Silence(double seconds) {
    samples_.resize(samples_.size() + static_cast<size_t>(seconds * kRate), 0.0f);
    due_ = static_cast<double>(samples_.size());
  }
  // Each bit, most significant first, is two equal pulses of 1710 T-states for a one or 855 for a
  // zero, scaled by timing, while the pilot is scaled by its own share.
  void Block(const TapeBlock& block) {
    for (int i = 0; i < block.pilotPulses; ++i) Pulse(kRomPilot * block.pilot);
    Pulse(kRomSync1 * block.timing);
    Pulse(kRomSync2 * block.timing);
    for (uint8_t byte : block.body)
      for (int bit = 7; bit >= 0; --bit) {
        const double t = ((byte >> bit) & 1 ? kRomOne : kRomZero) * block.timing;
        Pulse(t);
        Pulse(t);
      }
    Silence(block.pauseSeconds);
  }
  // The filter runs over the whole tape before the amplitude is applied, and the samples are moved
  // out of the renderer.
  std::vector<float> Finish() {
    // A recorder's band: two poles at 9 kHz, and the level the tape was recorded at.
    LowPass(9000, 2);
    for (float& s : samples_) s *= static_cast<float>(amplitude_);
    return std::move(samples_);
  }
  void LowPass(double hz, int poles) { ApplyLowPass(samples_, hz, poles); }
  // Each pole is one first-order recursive pass, y = (1 - a) * x + a * y, over the whole vector
  // from y = 0; a is exp(-2 pi hz / kRate), about 0.277 at 9 kHz, so each output takes about 72 %
  // from the new sample.
  static void ApplyLowPass(std::vector<float>& samples, double hz, int poles) {
    const double a = std::exp(-2 * std::numbers::pi * hz / kRate);
    for (int p = 0; p < poles; ++p) {
      double y = 0;
      for (float& s : samples) s = static_cast<float>(y = (1 - a) * s + a * y);
    }
  }

 private:
  std::vector<float> samples_;
  double due_ = 0;
  double amplitude_;
  bool high_ = true;
};

// Three to six items, each either a header and data pair at ROM timing (chance 0.6) or one
// headerless block at a turbo timing; both blocks of a pair share one pause of 0.3 to 1.8 seconds.
std::vector<TapeBlock> RandomTape(std::mt19937& random) {
  std::uniform_int_distribution<int> items(3, 6);
  std::uniform_real_distribution<double> unit(0, 1);
  // Truncation makes 2 the shortest length and leaves 7000 just out of reach.
  const auto length = [&] {
    // Log-uniform from 2 to 7000 bytes.
    return static_cast<size_t>(std::exp(std::log(2.0) + unit(random) * std::log(3500.0)));
  };
  const auto payload = [&](size_t size) {
    Bytes bytes(size);
    // unit stays below 1, so kind is 0 to 3, each with chance a quarter, and one kind fills the
    // whole payload.
    const int kind = static_cast<int>(unit(random) * 4);
    for (size_t i = 0; i < size; ++i)
      bytes[i] = kind == 0   ? static_cast<uint8_t>(random())                    // code
                 : kind == 1 ? static_cast<uint8_t>(i % 97 < 60 ? 0 : random())  // a screen
                 : kind == 2 ? static_cast<uint8_t>(32 + random() % 95)          // text
                             : static_cast<uint8_t>(i * 7 + i / 13);
    return bytes;
  };
  std::vector<TapeBlock> tape;
  for (int n = items(random); n > 0; --n) {
    const double pause = 0.3 + unit(random) * 1.5;
    if (unit(random) < 0.6) {
      const size_t size = length();
      // Seventeen bytes: a type of 0 to 3, ten printable name characters, then three little-endian
      // words, the first the data length (at most 7000, so it fits 16 bits) and two random ones.
      Bytes header{static_cast<uint8_t>(random() % 4)};
      for (int i = 0; i < 10; ++i) header.push_back(static_cast<uint8_t>(32 + random() % 95));
      for (uint16_t word : {static_cast<uint16_t>(size), static_cast<uint16_t>(random()),
                            static_cast<uint16_t>(random())}) {
        header.push_back(static_cast<uint8_t>(word & 0xFF));
        header.push_back(static_cast<uint8_t>(word >> 8));
      }
      tape.push_back({testing::TapBody(0x00, header), 1.0, 1.0, kHeaderPilotPulses, pause});
      tape.push_back({testing::TapBody(0xFF, payload(size)), 1.0, 1.0, kDataPilotPulses, pause});
    } else {
      constexpr double kTurbo[] = {0.5, 0.7, 0.85, 1.0, 1.4};
      const double timing = kTurbo[random() % std::size(kTurbo)];
      // The pilot keeps the ROM's length half the time; otherwise it follows the timing but no
      // shorter than 0.7, so at timing 0.5 the pilot is 0.7 of the ROM's.
      const double pilot = unit(random) < 0.5 ? 1.0 : std::max(timing, 0.7);
      // Between 1000 and 3499 pilot pulses.
      const int pulses = 1000 + static_cast<int>(unit(random) * 2500);
      // Flag 0xFF with chance 0.8, otherwise one of 0x80 to 0xFE.
      const uint8_t flag = unit(random) < 0.8 ? 0xFF : static_cast<uint8_t>(0x80 + random() % 127);
      tape.push_back({testing::TapBody(flag, payload(length())), timing, pilot, pulses, pause});
    }
  }
  return tape;
}

// The kinds of damage, each with its parameters drawn at random over its range.
enum class Kind {
  // Tapes get their kind in turn from their number, and each kind's table row is its index; Count
  // is only the number of kinds, and kKindNames follows the same order.
  WhiteNoise,
  PinkNoise,
  Bursts,
  Dips,
  Dropouts,
  Clicks,
  Hum,
  LowPass,
  Wobble,
  DcSteps,
  // Damage leaves these samples unchanged; RunTape passes them through sox instead.
  Ogg,
  Count
};
const char* const kKindNames[] = {"white noise 3-20 dB SNR",
                                  "pink noise 6-20 dB SNR",
                                  "noise bursts 5-100 ms",
                                  "dips to 0-20 %, 3-50 ms",
                                  "dropouts 1-5 ms",
                                  "clicks 0.2-2 ms",
                                  "hum 50 Hz + harmonics, 0.2-1.0",
                                  "low-pass 2-3 kHz",
                                  "wobble 0.5-3 % at 0.5-5 Hz",
                                  "DC steps",
                                  "OGG Vorbis quality -1..1"};

// Empty input gives 0, the divisor being raised to 1.
double Rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += double{s} * s;
  return std::sqrt(sum / std::max<size_t>(samples.size(), 1));
}

void Damage(Kind kind, std::vector<float>& s, std::mt19937& random) {
  std::uniform_real_distribution<double> unit(0, 1);
  std::normal_distribution<double> gauss(0, 1);
  const double level = Rms(s) * 1.4;  // the waves' peak, about
  // Applies hit to count stretches of ms milliseconds, each starting at a uniform random sample;
  // stretches may overlap, and one near the end is cut short. hit gets the sample, its offset in
  // the stretch and the stretch's full length.
  const auto places = [&](int count, double ms, auto&& hit) {
    for (int i = 0; i < count; ++i) {
      const auto first = static_cast<size_t>(unit(random) * static_cast<double>(s.size()));
      const auto n = static_cast<size_t>(ms * kRate / 1000);
      for (size_t k = first; k < std::min(s.size(), first + n); ++k) hit(s[k], k - first, n);
    }
  };
  // Three to 22, used by every kind that calls places and by DcSteps.
  const int count = 3 + static_cast<int>(unit(random) * 20);
  switch (kind) {
    case Kind::WhiteNoise: {
      // Sigma is twice the RMS scaled down by the SNR in dB: at 20 dB it is 0.2 RMS, at 3 dB about
      // 1.42 RMS.
      const double sigma = Rms(s) * 2 / std::pow(10, (3 + unit(random) * 17) / 20);
      for (float& x : s) x += static_cast<float>(sigma * gauss(random));
      break;
    }
    case Kind::PinkNoise: {
      // Three poles spread over the band give about 3 dB an octave.
      std::vector<float> noise(s.size());
      double b0 = 0, b1 = 0, b2 = 0;
      for (float& n : noise) {
        const double w = gauss(random);
        b0 = 0.99765 * b0 + w * 0.0990460;
        b1 = 0.96300 * b1 + w * 0.2965164;
        b2 = 0.57000 * b2 + w * 1.0526913;
        n = static_cast<float>(b0 + b1 + b2 + w * 0.1848);
      }
      // The same rule on 6 to 20 dB, after dividing by the noise's own RMS so that the poles' gain
      // does not change the level.
      const double scale = Rms(s) * 2 / std::pow(10, (6 + unit(random) * 14) / 20) / Rms(noise);
      for (size_t k = 0; k < s.size(); ++k) s[k] += static_cast<float>(scale * noise[k]);
      break;
    }
    case Kind::Bursts:
      // Gaussian noise of the peak's size, added over stretches of 5 to 100 ms.
      places(count, 5 + unit(random) * 95,
             [&](float& x, size_t, size_t) { x += static_cast<float>(level * gauss(random)); });
      break;
    case Kind::Dips: {
      // One depth for every dip of the tape, so all its dips are equally deep.
      const double depth = unit(random) * 0.2;
      places(count, 3 + unit(random) * 47,
             [&](float& x, size_t, size_t) { x *= static_cast<float>(depth); });
      break;
    }
    case Kind::Dropouts:
      places(count, 1 + unit(random) * 4, [&](float& x, size_t, size_t) { x = 0; });
      break;
    case Kind::Clicks:
      // Each stretch alternates sample by sample between +1.5 and -1.5 times the peak, replacing
      // the signal.
      places(count, 0.2 + unit(random) * 1.8, [&](float& x, size_t k, size_t) {
        x = static_cast<float>(k % 2 ? -level * 1.5 : level * 1.5);
      });
      break;
    case Kind::Hum: {
      // Strength of 0.2 to 1.0 times the peak, over the fundamental and harmonics 2, 3, 5 and 7
      // with falling weights.
      const double amount = (0.2 + unit(random) * 0.8) * level;
      const double phase = unit(random) * 6.28;
      for (size_t k = 0; k < s.size(); ++k) {
        const double t = 2 * std::numbers::pi * 50 * static_cast<double>(k) / kRate + phase;
        s[k] += static_cast<float>(amount *
                                   (std::sin(t) + 0.5 * std::sin(2 * t) + 0.4 * std::sin(3 * t) +
                                    0.25 * std::sin(5 * t) + 0.15 * std::sin(7 * t)) /
                                   1.6);
      }
      break;
    }
    case Kind::LowPass:
      Renderer::ApplyLowPass(s, 2000 + unit(random) * 1000, 2);
      break;
    case Kind::Wobble: {
      // Resamples by reading at a position that advances by 1 plus depth times a sine at hz,
      // interpolating linearly between neighbours; k counts output samples, so the sine runs in
      // output time. The loop stops before at + 1 leaves the input, keeping s[i + 1] in range, and
      // the output's length need not match the input's.
      const double depth = 0.005 + unit(random) * 0.025, hz = 0.5 + unit(random) * 4.5;
      std::vector<float> out;
      out.reserve(s.size());
      double at = 0;
      for (size_t k = 0; at + 1 < static_cast<double>(s.size()); ++k) {
        const auto i = static_cast<size_t>(at);
        const double f = at - static_cast<double>(i);
        out.push_back(static_cast<float>(s[i] * (1 - f) + s[i + 1] * f));
        at += 1 + depth * std::sin(2 * std::numbers::pi * hz * static_cast<double>(k) / kRate);
      }
      s = std::move(out);
      break;
    }
    case Kind::DcSteps: {
      // Each step lasts from its random start to the end of the recording, so steps add: the
      // stretch after the last start carries the sum of all count steps.
      for (int i = 0; i < count; ++i) {
        const auto first = static_cast<size_t>(unit(random) * static_cast<double>(s.size()));
        const double step = (unit(random) - 0.5) * level;
        for (size_t k = first; k < s.size(); ++k) s[k] += static_cast<float>(step);
      }
      break;
    }
    case Kind::Ogg:
    case Kind::Count:
      break;
  }
}

// The header is the 44-byte PCM form: mono, 44100 samples and 88200 bytes a second, two-byte
// frames of 16 bits, RIFF's size being 36 plus the data. When the file cannot be opened, nothing
// is written and no error is reported.
void WriteWav(const std::string& path, const std::vector<float>& samples) {
  const auto data = static_cast<uint32_t>(samples.size() * 2);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  // Writes the low size bytes of value, least significant first.
  const auto word = [&](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), file);
  };
  std::fputs("RIFF", file);
  word(36 + data, 4);
  std::fputs("WAVEfmt ", file);
  word(16, 4);
  word(1, 2);
  word(1, 2);
  word(44100, 4);
  word(88200, 4);
  word(2, 2);
  word(16, 2);
  std::fputs("data", file);
  word(data, 4);
  std::vector<int16_t> pcm(samples.size());
  for (size_t k = 0; k < samples.size(); ++k)
    pcm[k] = static_cast<int16_t>(std::clamp(std::lround(samples[k] * 32767.0), -32768L, 32767L));
  std::fwrite(pcm.data(), 2, pcm.size(), file);
  std::fclose(file);
}

// Per-kind counts: blocks is the blocks rendered, calledRight those called OK, exact those
// matching a still unmatched tape block, wrong those matching none; repaired and wrongRepaired
// count OK* among calledRight and wrong; bad counts BAD blocks, doubtedRight those made BAD by a
// doubt while their bytes were right.
struct Tally {
  long tapes = 0, blocks = 0, exact = 0, calledRight = 0, repaired = 0, wrong = 0,
       wrongRepaired = 0, bad = 0, doubtedRight = 0;
  void Add(const Tally& o) {
    tapes += o.tapes;
    blocks += o.blocks;
    exact += o.exact;
    calledRight += o.calledRight;
    repaired += o.repaired;
    wrong += o.wrong;
    wrongRepaired += o.wrongRepaired;
    bad += o.bad;
    doubtedRight += o.doubtedRight;
  }
};

// OK* when any repair left a trace: a named repair, repaired bits, or a merge of more than one
// reading.
bool Repaired(const BlockEntry& entry) {
  return !entry.RepairedWith.empty() || entry.RepairedBits || entry.MergedFrom.size() > 1;
}

// Everything about the tape follows from seed and kind: the blocks, the recording level of 0.2 to
// 0.8, the damage and the Ogg quality, so one seed reproduces one tape.
Tally RunTape(unsigned seed, Kind kind, const std::string& dir, bool verbose) {
  std::mt19937 random(seed);
  const std::vector<TapeBlock> tape = RandomTape(random);
  std::uniform_real_distribution<double> unit(0, 1);
  Renderer renderer(0.2 + unit(random) * 0.6);
  // Half a second of silence before the first block.
  renderer.Silence(0.5);
  for (const TapeBlock& block : tape) renderer.Block(block);
  std::vector<float> samples = renderer.Finish();
  Damage(kind, samples, random);
  std::string path = dir + "/tape" + std::to_string(seed) + ".wav";
  WriteWav(path, samples);
  if (kind == Kind::Ogg) {
    const std::string ogg = dir + "/tape" + std::to_string(seed) + ".ogg";
    // Quality -1, 0 or 1, passed to sox as -C.
    const int quality = static_cast<int>(random() % 3) - 1;
    const std::string command =
        "sox -q '" + path + "' -C " + std::to_string(quality) + " '" + ogg + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    std::filesystem::remove(path);
    // When sox fails, the empty tally counts no tape, so that tape adds nothing to its row.
    if (status != 0) return {};
    path = ogg;
  }

  Tally tally;
  tally.tapes = 1;
  // Tapes and blocks are counted before decoding, so a failed decode counts all the tape's blocks
  // with none called right.
  tally.blocks = static_cast<long>(tape.size());
  Session session;
  session.SetUndoBudget(0);
  cli::DecodeOptions options;
  options.inputs = {path};
  const cli::DecodedRecording decoded =
      cli::DecodeRecording(options, {FindFamilyByName("spectrum"), nullptr}, path, session);
  if (!std::getenv("FALSE_OK_KEEP")) std::filesystem::remove(path);
  if (!decoded.ok() || !session.Folder()) return tally;
  // Each tape body can be matched once; a later OK block with the same bytes is then known but not
  // exact, and is skipped as a block read twice.
  std::vector<Bytes> unmatched;
  for (const TapeBlock& block : tape) unmatched.push_back(block.body);
  for (const BlockEntry& entry : session.Blocks()) {
    if (entry.Check == BlockCheck::Bad) {
      ++tally.bad;
      // A right block that a doubt made BAD: what the checks beyond the checksum cost.
      if (!entry.Doubt.empty()) {
        Result<Bytes> bytes = session.Folder()->Read(entry.Key);
        const bool right = bytes && std::any_of(tape.begin(), tape.end(), [&](const TapeBlock& b) {
                             return b.body == bytes.value();
                           });
        tally.doubtedRight += right;
        if (right && verbose)
          std::fprintf(stderr, "doubted right: seed %u, %s, %s: %s (%s%s)\n", seed,
                       kKindNames[static_cast<int>(kind)], entry.Key.c_str(), entry.Doubt.c_str(),
                       entry.RepairedWith.c_str(), entry.RepairedBits ? ", bits" : "");
      }
    }
    // Only OK blocks go on; OK* is among them, told apart by Repaired.
    if (entry.Check != BlockCheck::Ok) continue;
    ++tally.calledRight;
    tally.repaired += Repaired(entry);
    Result<Bytes> bytes = session.Folder()->Read(entry.Key);
    // A block that cannot be read is compared as empty bytes.
    const Bytes got = bytes ? std::move(bytes).value() : Bytes{};
    const auto match = std::find(unmatched.begin(), unmatched.end(), got);
    if (match != unmatched.end()) {
      ++tally.exact;
      unmatched.erase(match);
      continue;
    }
    bool known = false;
    for (const TapeBlock& block : tape) known |= block.body == got;
    if (known) continue;  // a block read twice
    ++tally.wrong;
    tally.wrongRepaired += Repaired(entry);
    if (verbose) {
      std::fprintf(stderr, "wrong: seed %u, %s, %s, %zu bytes, flag %d, %s%s%s\n", seed,
                   kKindNames[static_cast<int>(kind)], entry.Key.c_str(), got.size(),
                   got.empty() ? -1 : got[0], Repaired(entry) ? "OK* " : "OK ",
                   entry.RepairedWith.c_str(), entry.ReadingsAgree ? " (readings agree)" : "");
      // Lists, for each tape block of the same length, the bytes that differ as
      // offset:expected->got, cut to 300 characters.
      for (const TapeBlock& block : tape) {
        if (block.body.size() != got.size()) continue;
        std::string differs;
        for (size_t i = 0; i < got.size(); ++i)
          if (got[i] != block.body[i])
            differs += " " + std::to_string(i) + ":" + std::to_string(block.body[i]) + "->" +
                       std::to_string(got[i]);
        std::fprintf(stderr, "  same length as a block of timing %.2f: %s\n", block.timing,
                     differs.substr(0, 300).c_str());
      }
      if (entry.Timings)
        std::fprintf(stderr, "  timings %d x%d %d %d %d %d\n", entry.Timings->Pilot,
                     entry.Timings->PilotPulses, entry.Timings->Sync1, entry.Timings->Sync2,
                     entry.Timings->Zero, entry.Timings->One);
    }
  }
  return tally;
}

}  // namespace
}  // namespace morvandell

int main(int argc, char** argv) {
  using namespace morvandell;
  const int tapes = argc > 1 ? std::atoi(argv[1]) : 400;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
  // hardware_concurrency may report 0, so at least one thread runs.
  const int threads = argc > 3
                          ? std::atoi(argv[3])
                          : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const bool verbose = std::getenv("FALSE_OK_VERBOSE") != nullptr;
  // FALSE_OK_ONLY=N runs tape N alone (as numbered in a run of this seed), to look at it;
  // FALSE_OK_KEEP keeps the recordings in $TMPDIR/false-ok-SEED.
  const char* only = std::getenv("FALSE_OK_ONLY");
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("false-ok-" + std::to_string(seed))).string();
  std::filesystem::create_directories(dir);
  constexpr int kKinds = static_cast<int>(Kind::Count);
  std::vector<Tally> tallies(kKinds);
  std::mutex mutex;
  // Tape numbers are handed out one at a time by this counter; the mutex guards only the tallies.
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < threads; ++w)
    workers.emplace_back([&] {
      for (int n; (n = next++) < tapes;) {
        // The other numbers are still drawn and skipped, so the tape run alone gets the same seed
        // and kind as in a full run.
        if (only && n != std::atoi(only)) continue;
        // Kinds go round by number: with 400 tapes and 11 kinds, the first four kinds get 37 tapes
        // and the rest 36.
        const Kind kind = static_cast<Kind>(n % kKinds);
        // Each tape's seed is seed * 100003 + n in unsigned arithmetic, wrapping on overflow, so
        // tape 5 of seed 1 uses 100008.
        const Tally tally = RunTape(seed * 100003u + static_cast<unsigned>(n), kind, dir, verbose);
        const std::lock_guard lock(mutex);
        tallies[static_cast<size_t>(kind)].Add(tally);
      }
    });
  for (std::thread& worker : workers) worker.join();
  if (!std::getenv("FALSE_OK_KEEP")) std::filesystem::remove_all(dir);

  std::printf(
      "| Damage | tapes | blocks | exact | called OK/OK* | of them OK* | wrong | BAD | right but "
      "doubted |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|\n");
  Tally total;
  for (int k = 0; k < kKinds; ++k) {
    const Tally& t = tallies[static_cast<size_t>(k)];
    total.Add(t);
    std::printf("| %s | %ld | %ld | %ld | %ld | %ld | %ld | %ld | %ld |\n", kKindNames[k], t.tapes,
                t.blocks, t.exact, t.calledRight, t.repaired, t.wrong, t.bad, t.doubtedRight);
  }
  std::printf("| all | %ld | %ld | %ld | %ld | %ld | %ld | %ld | %ld |\n", total.tapes,
              total.blocks, total.exact, total.calledRight, total.repaired, total.wrong, total.bad,
              total.doubtedRight);
  // The share of wrong among blocks called right, printed as 0 when none was called right.
  std::printf("\nwrong among blocks called right: %ld of %ld (%.2g); of them OK*: %ld\n",
              total.wrong, total.calledRight,
              total.calledRight ? static_cast<double>(total.wrong) / total.calledRight : 0.0,
              total.wrongRepaired);
  return 0;
}
