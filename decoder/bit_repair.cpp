// Bit repair: flips among the least sure bits, and a resync across one lost or extra bit where
// the pulses fit neither bit width. A candidate is a changed bit stream; it makes the block
// whole when its whole bytes are as many as the block must hold and their exclusive-or is 0.
#include "decoder/bit_repair.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "decoder/bit_confidence.h"
#include "machines/spectrum_header.h"

namespace morvandell {
namespace {

constexpr int kBitsPerByte = 8;
// A bit this close to the decision may have been read the wrong way (a clean bit lies near 1,
// the middle of its width); so may a bit whose pulse fits neither width. A coarse recording
// (few samples a wave) spreads its clean bits wider: there a bit is unsure only well under the
// floor its clean bits keep (the margin under which one bit in a hundred lies), and a block
// whose floor lies low is noise throughout, where no repair can tell damage from signal.
constexpr float kUnsureMargin = 0.75f;
constexpr float kUnsureUnderFloor = 0.8f;
constexpr float kNoisyFloor = 0.4f;
constexpr size_t kFloorShare = 100;
// More unsure bits than this: the damage is wider than a repair can tell apart.
constexpr size_t kMostUnsure = 4;
constexpr size_t kMostFlips = 2;
// The changes of one repair lie within eight bits running: damage is local, and within eight
// bits each bit has its own place in a byte, so no two wrong bits there can cancel out in the
// exclusive-or and a wrong set of flips can never make the checksum hold by itself.
constexpr uint32_t kCloseBits = 7;
// More odd pulses than this, or spread wider, is no lone dropout or click.
constexpr size_t kMostOdd = 4;
constexpr size_t kMostRunMarks = 2 * kMostOdd;
// Bits read in place of a pulse that ran over several waves last as long as it, to within this
// share of the difference between a 1 bit's wave and a 0 bit's.
constexpr float kWaveFitShare = 0.4f;

std::string OffsetText(uint32_t bit) {
  return std::to_string(bit / kBitsPerByte) + "." +
         std::to_string(kBitsPerByte - 1 - bit % kBitsPerByte);
}

uint8_t ByteAt(const BitStream& bits, size_t first) {
  uint8_t byte = 0;
  for (int b = 0; b < kBitsPerByte; ++b)
    byte = static_cast<uint8_t>((byte << 1) | bits[first + static_cast<size_t>(b)]);
  return byte;
}

std::vector<uint8_t> WholeBytes(const BitStream& bits) {
  std::vector<uint8_t> bytes;
  bytes.reserve(bits.size() / kBitsPerByte);
  for (size_t p = 0; p + kBitsPerByte <= bits.size(); p += kBitsPerByte)
    bytes.push_back(ByteAt(bits, p));
  return bytes;
}

uint8_t Residue(const BitStream& bits) {
  uint8_t sum = 0;
  for (size_t p = 0; p + kBitsPerByte <= bits.size(); p += kBitsPerByte) sum ^= ByteAt(bits, p);
  return sum;
}

uint8_t MaskOf(uint32_t bit) { return static_cast<uint8_t>(0x80u >> (bit % kBitsPerByte)); }

bool Close(uint32_t a, uint32_t b) { return (a > b ? a - b : b - a) <= kCloseBits; }

// A block's data bits from its flag byte on, what is unsure in them, and the candidates found
// to make it whole.
class Repairer {
 public:
  Repairer(std::optional<size_t> expected, size_t most_changes)
      : expected_(expected), most_changes_(most_changes) {}

  // Flips of at most two of `unsure` (positions in `bits`), on top of `base`.
  // Every candidate flips all of `required`.
  void TryFlips(const BitStream& bits, const std::vector<uint32_t>& unsure, const BitRepair& base,
                const std::vector<uint32_t>& required = {}) {
    if (!LengthFits(bits)) return;
    const size_t changes = base.Flipped.size() + !base.Inserted.empty() + !base.Dropped.empty();
    const uint8_t residue = Residue(bits);
    const size_t whole = bits.size() / kBitsPerByte * kBitsPerByte;
    if (changes > 0 && residue == 0) Found(bits, base);
    if (changes >= most_changes_) return;
    for (size_t i = 0; i < unsure.size(); ++i) {
      if (unsure[i] >= whole) continue;
      if (MaskOf(unsure[i]) == residue && Covers(required, {unsure[i]}))
        Found(Flipped(bits, {unsure[i]}), WithFlips(base, {unsure[i]}));
      if (changes + kMostFlips > most_changes_) continue;
      for (size_t j = i + 1; j < unsure.size(); ++j)
        if (unsure[j] < whole && Close(unsure[i], unsure[j]) &&
            (MaskOf(unsure[i]) ^ MaskOf(unsure[j])) == residue &&
            Covers(required, {unsure[i], unsure[j]}))
          Found(Flipped(bits, {unsure[i], unsure[j]}), WithFlips(base, {unsure[i], unsure[j]}));
    }
  }

  const std::vector<std::pair<std::vector<uint8_t>, BitRepair>>& Fixes() const { return fixes_; }

 private:
  // The length the block must have; with none known, whole bytes and at most the one stray bit
  // a block's last wave leaves (more stray bits: bits were lost).
  bool LengthFits(const BitStream& bits) const {
    const size_t bytes = bits.size() / kBitsPerByte;
    if (bytes < 2) return false;
    return expected_ ? bytes == *expected_ : bits.size() % kBitsPerByte <= 1;
  }

  static bool Covers(const std::vector<uint32_t>& required, std::initializer_list<uint32_t> at) {
    return std::all_of(required.begin(), required.end(),
                       [&](uint32_t p) { return std::find(at.begin(), at.end(), p) != at.end(); });
  }

  static BitStream Flipped(BitStream bits, std::initializer_list<uint32_t> at) {
    for (uint32_t p : at) bits[p] ^= 1;
    return bits;
  }

  static BitRepair WithFlips(BitRepair base, std::initializer_list<uint32_t> at) {
    for (uint32_t p : at) base.Flipped.push_back(OffsetText(p));
    return base;
  }

  // Two ways to the same bytes are one candidate.
  void Found(const BitStream& bits, const BitRepair& changes) {
    std::vector<uint8_t> bytes = WholeBytes(bits);
    for (const auto& fix : fixes_)
      if (fix.first == bytes) return;
    fixes_.emplace_back(std::move(bytes), changes);
  }

  std::optional<size_t> expected_;
  size_t most_changes_;
  std::vector<std::pair<std::vector<uint8_t>, BitRepair>> fixes_;
};

// Where the block's data starts in its bit stream (its flag byte), as the decoding found it;
// none when the bits are no longer recognised as the kind the decoding saw.
std::optional<size_t> FlagBit(const BitStream& bits, const BitRepairRequest& request) {
  BitStream stream = bits;
  int offset = request.ByteStart;
  PrepareSpectrumStream(stream, offset);
  std::vector<uint8_t> bytes;
  for (size_t p = static_cast<size_t>(offset); p + kBitsPerByte <= stream.size(); p += kBitsPerByte)
    bytes.push_back(ByteAt(stream, p));
  const size_t before = bytes.size();
  if (TestSpectrumBlock(bytes).Kind != request.Kind) return std::nullopt;
  return static_cast<size_t>(offset) + kBitsPerByte * (before - bytes.size());
}

// Positions (from `first` on, made relative to it) of the entries of `positions` that lie there.
std::vector<uint32_t> From(const std::vector<uint32_t>& positions, size_t first) {
  std::vector<uint32_t> kept;
  for (uint32_t p : positions)
    if (p >= first) kept.push_back(static_cast<uint32_t>(p - first));
  return kept;
}

bool WithinOneSpot(const std::vector<uint32_t>& positions) {
  if (positions.empty()) return true;
  const auto [low, high] = std::minmax_element(positions.begin(), positions.end());
  return *high - *low <= kCloseBits;
}

// The positions from `from` on moved by `by` bits (a bit put in or left out before them).
std::vector<uint32_t> Shifted(const std::vector<uint32_t>& positions, uint32_t from, int by) {
  std::vector<uint32_t> shifted;
  for (uint32_t p : positions)
    shifted.push_back(p < from ? p : static_cast<uint32_t>(static_cast<int64_t>(p) + by));
  return shifted;
}

// The bits of the stretch where the pulses fit neither width read again as one bit more or one
// bit fewer, every pattern of them tried, each followed by the flips still allowed.
// Whether the stream's length says a bit may be missing (+1) or one too many (-1): short of, or
// beyond, the bits of the bytes expected; with no length known, seven or one stray bits after the
// last whole byte.
bool MayShift(size_t bits, std::optional<size_t> expected, int by) {
  if (expected) return by > 0 ? bits < *expected * kBitsPerByte : bits > *expected * kBitsPerByte;
  return bits % kBitsPerByte == (by > 0 ? kBitsPerByte - 1 : 1);
}

// The time a pulse that ran over several waves gives the bits read in its place: none when the
// stretch is not that one pulse, or its runs are not known.
struct WaveFit {
  float Samples = 0;  // how long the waves lasted (0: any pattern)
  float Zero = 0;     // a 0 and a 1 bit's wave
  float One = 0;
  // Whether `count` bits of `pattern` last as long, give or take less than kWaveFitShare of the
  // difference of the two waves: the number of 1 bits among them is then the only one the time
  // allows.
  bool Fits(uint32_t pattern, uint32_t count) const {
    if (Samples <= 0) return true;
    float waves = 0;
    for (uint32_t b = 0; b < count; ++b) waves += (pattern >> b) & 1 ? One : Zero;
    return std::abs(waves - Samples) < kWaveFitShare * (One - Zero);
  }
};

WaveFit FitAt(const BlockBits& read, size_t flag, uint32_t first, uint32_t width) {
  if (width != 1 || read.OneWave <= read.ZeroWave) return {};
  for (const auto& span : read.Spans)
    if (span.Position == flag + first) return {span.Samples, read.ZeroWave, read.OneWave};
  return {};
}

void TryResync(const BitStream& data, const std::vector<uint32_t>& odd,
               const std::vector<uint32_t>& unsure, std::optional<size_t> expected,
               const BlockBits& read, size_t flag, Repairer& repairer) {
  if (odd.empty() || odd.size() > kMostOdd || !WithinOneSpot(odd)) return;
  const uint32_t first = std::min<uint32_t>(odd.front(), static_cast<uint32_t>(data.size()));
  const uint32_t end = std::min<uint32_t>(odd.back() + 1, static_cast<uint32_t>(data.size()));
  const uint32_t width = end > first ? end - first : 0;
  if (width > kMostOdd) return;
  const WaveFit fit = FitAt(read, flag, first, width);
  for (const int by : {1, -1}) {
    if (by < 0 && width == 0) continue;
    if (!MayShift(data.size(), expected, by)) continue;
    const uint32_t count = by > 0 ? width + 1 : width - 1;
    const uint32_t at = by > 0 ? first + width : first + width - 1;  // the bit put in or left out
    for (uint32_t pattern = 0; pattern < (1u << count); ++pattern) {
      if (!fit.Fits(pattern, count)) continue;
      BitStream changed(data.begin(), data.begin() + first);
      for (uint32_t b = 0; b < count; ++b)
        changed.push_back(static_cast<uint8_t>((pattern >> (count - 1 - b)) & 1));
      changed.insert(changed.end(), data.begin() + end, data.end());
      BitRepair changes;
      (by > 0 ? changes.Inserted : changes.Dropped) = OffsetText(at);
      // Flips after a resync stay at the same spot: damage is local.
      std::vector<uint32_t> outside;
      for (uint32_t p : unsure)
        if ((p < first || p >= end) && std::max(end - 1, p) - std::min(first, p) <= kCloseBits)
          outside.push_back(p);
      repairer.TryFlips(changed, Shifted(outside, end, by), changes);
    }
  }
}

std::vector<uint8_t> Sureness(const BlockBits& read, size_t flag) {
  constexpr float kCleanBit = 64;
  std::vector<uint8_t> sureness;
  sureness.reserve(read.Margin.size() - flag);
  for (size_t i = flag; i < read.Margin.size(); ++i)
    sureness.push_back(static_cast<uint8_t>(std::min(read.Margin[i] * kCleanBit, 255.0f)));
  return sureness;
}

// The margin under which one bit in a hundred of the block lies (never one of the few a damaged
// spot holds).
float CleanFloor(const std::vector<float>& margins, size_t flag) {
  if (margins.size() <= flag) return 0;
  std::vector<float> sorted(margins.begin() + static_cast<std::ptrdiff_t>(flag), margins.end());
  const size_t at =
      std::min(sorted.size() - 1, std::max(sorted.size() / kFloorShare, 2 * kMostUnsure));
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
  return sorted[at];
}

std::optional<RepairedBlock> Repaired(const BlockBits& read, size_t flag,
                                      const BitRepairRequest& request) {
  const BitStream data(read.Bits.begin() + static_cast<std::ptrdiff_t>(flag), read.Bits.end());

  std::vector<uint32_t> odd = From(read.Odd, flag);
  // The runs' marks count unless there are more than two spots' worth: a recording whose runs
  // jitter throughout tells no damage by them.
  const std::vector<uint32_t> run_odd = From(read.RunOdd, flag);
  if (run_odd.size() <= kMostRunMarks) {
    odd.insert(odd.end(), run_odd.begin(), run_odd.end());
    std::sort(odd.begin(), odd.end());
    odd.erase(std::unique(odd.begin(), odd.end()), odd.end());
  }
  const float floor = CleanFloor(read.Margin, flag);
  if (floor < kNoisyFloor) return std::nullopt;
  const float unsure_under = std::min(kUnsureMargin, floor * kUnsureUnderFloor);
  std::vector<uint32_t> unsure;
  for (size_t i = flag; i < read.Margin.size(); ++i) {
    const auto position = static_cast<uint32_t>(i - flag);
    if (read.Margin[i] < unsure_under || std::binary_search(odd.begin(), odd.end(), position))
      unsure.push_back(position);
  }
  // Unsure bits at more than one spot: damage the checksum cannot tell apart from a repair.
  if (!WithinOneSpot(unsure)) return std::nullopt;
  if (unsure.size() > kMostUnsure) unsure.clear();

  const bool header = request.Kind == SpectrumKind::Header;
  const std::optional<size_t> expected =
      header ? std::optional<size_t>(kSpectrumHeaderBlockBytes) : request.Announced;
  Repairer repairer(expected, expected ? 3 : 1);
  // Where the runs' lengths clearly give a bit, a flip must agree with them: a bit whose length
  // says it was read right stays (unless its pulse fits neither width), one whose length says
  // otherwise is flipped by every candidate.
  std::vector<uint32_t> flippable;
  std::vector<uint32_t> required;
  for (uint32_t p : unsure) {
    const int8_t run_bit = read.RunBit.empty() ? -1 : read.RunBit[flag + p];
    const bool odd_here = std::binary_search(odd.begin(), odd.end(), p);
    if (run_bit >= 0 && run_bit != data[p]) required.push_back(p);
    if (run_bit < 0 || run_bit != data[p] || odd_here) flippable.push_back(p);
  }
  repairer.TryFlips(data, flippable, {}, required);
  TryResync(data, odd, unsure, expected, read, flag, repairer);
  if (repairer.Fixes().size() != 1) return std::nullopt;

  RepairedBlock repaired;
  repaired.Bytes = repairer.Fixes().front().first;
  repaired.Changes = repairer.Fixes().front().second;
  repaired.Verdict = CheckStoredSpectrumBlock(repaired.Bytes, header);
  if (repaired.Verdict.Check != BlockCheck::Ok) return std::nullopt;
  return repaired;
}

}  // namespace

BitRepairResult RepairSpectrumBits(const BitRepairRequest& request) {
  BitRepairResult result;
  if (request.Kind == SpectrumKind::Raw) return result;
  BlockBits read;
  ReadBlockBits(request.Pulses, request.Runs, request.Rule, request.Shape, read);
  const std::optional<size_t> flag = FlagBit(read.Bits, request);
  if (!flag) return result;
  result.Repaired = Repaired(read, *flag, request);
  if (!result.Repaired) result.Sureness = Sureness(read, *flag);
  return result;
}

}  // namespace morvandell
