// The checks a block passes beyond its checksum. Each is a fact of every real Spectrum tape:
// a header (flag 0x00) is 19 bytes with one of the ROM's four file types; the data block right
// after a header holds the length it announced; a block is more than its pilot tone read as
// 0xFF bytes; its sync pulses are not far longer than its pilot's and its 0 bits are shorter
// than its 1 bits. A block read right only at a second try must, beyond that, agree with its first
// reading outside a short stretch, or be confirmed by its header.
#include "decoder/block_verdict.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "common/family_code.h"
#include "machines/spectrum_header.h"

namespace morvandell {
namespace {

constexpr uint8_t kHeaderFlag = 0x00;
constexpr uint8_t kDataFlag = 0xFF;
constexpr uint8_t kHighestFileType = 3;  // program, number array, character array, code
constexpr size_t kHeaderTypeByte = 1;
constexpr size_t kHeaderNameFirst = 2;
constexpr size_t kHeaderNameChars = 10;
// Two readings of one block agree when they differ only within this many bytes: a dropout or a
// click spoils a few bits in a row, never a block's whole length.
constexpr size_t kShortStretchBytes = 16;
// A sync pulse is shorter than the pilot's on every loader; measured, it may reach past it.
constexpr int32_t kLongestSyncInPilots = 2;
constexpr double kLongestZeroInPilots = 0.6;
constexpr const char* kUnconfirmedLaterTry =
    "read right only at a later try, which nothing confirms";
// The ROM saves a block with a flag under 0x80 (a header) after 8063 pilot pulses, any other
// after 3223; at the ROM's timings, a count near the other flag's is a block read from the
// wrong place.
constexpr int32_t kRomHeaderPilotPulses = 8063;
constexpr int32_t kRomDataPilotPulses = 3223;
constexpr double kPilotCountSpread = 0.05;
constexpr uint8_t kLowestDataFlag = 0x80;
constexpr double kShortestPilotToneInPilots = 0.88;

bool AllBytesAre(std::span<const uint8_t> bytes, uint8_t value) {
  return std::all_of(bytes.begin(), bytes.end(), [value](uint8_t byte) { return byte == value; });
}

// A block of one byte value has one width of waves. A 0 bit's waves are 0.28 to 0.39 of the
// pilot's, a 1 bit's 0.55 to 0.79, and the pilot's own are the pilot: zeros read from waves
// past kLongestZeroInPilots, or 0xFF bytes from waves near the pilot's, were read from the
// wrong waves (two short waves taken for one, the pilot tone after a dip). Unmeasured timings
// speak for nothing.
bool OneBitWidth(const std::optional<BlockTimings>& timings) {
  return !timings || timings->Pilot <= 0 || timings->Zero >= kLongestZeroInPilots * timings->Pilot;
}
bool PilotToneWidth(const std::optional<BlockTimings>& timings) {
  return !timings || timings->Pilot <= 0 ||
         timings->One >= kShortestPilotToneInPilots * timings->Pilot;
}

// A header's name as a person typed it: printable characters only.
bool PrintableName(std::span<const uint8_t> header) {
  const auto name = header.subspan(kHeaderNameFirst, kHeaderNameChars);
  return std::all_of(name.begin(), name.end(),
                     [](uint8_t byte) { return byte >= 0x20 && byte < 0x7F; });
}

// A name mostly of other bytes: a header's bits read one place early or late. A real name
// may hold a colour code or a keyword among its letters, but not mostly.
bool GarbledName(std::span<const uint8_t> header) {
  const auto name = header.subspan(kHeaderNameFirst, kHeaderNameChars);
  const auto text = std::count_if(name.begin(), name.end(),
                                  [](uint8_t byte) { return byte >= 0x20 && byte < 0x7F; });
  return text * 2 < static_cast<std::ptrdiff_t>(kHeaderNameChars);
}

bool ChecksumHolds(std::span<const uint8_t> bytes) {
  uint8_t sum = 0;
  for (uint8_t byte : bytes) sum ^= byte;
  return sum == 0;
}

// A block with the header's flag. A program may save a block of any length with that flag (it
// gets the header's long pilot), so only a 19-byte block must be a header; a longer one that
// starts with a whole header is a header read on past its end, the bytes after it adding
// nothing to the checksum (zeros, or pairs of equal bytes).
std::optional<std::string> HeaderDoubt(std::span<const uint8_t> bytes, const BlockEntry& entry,
                                       const VerdictFacts& facts) {
  if (AllBytesAre(bytes, 0) && OneBitWidth(entry.Timings))
    return "nothing but 0x00 bytes, from waves as long as 1 bits";
  if (bytes.size() != kSpectrumHeaderBlockBytes) {
    if (AllBytesAre(bytes, 0) && bytes.size() < kSpectrumHeaderBlockBytes)
      return "nothing but 0x00 bytes, fewer than a header's";
    if (bytes.size() > kSpectrumHeaderBlockBytes) {
      const auto header = bytes.first(kSpectrumHeaderBlockBytes);
      if (header[kHeaderTypeByte] <= kHighestFileType && ChecksumHolds(header) &&
          !AllBytesAre(header, 0))
        return "a header holds " + std::to_string(kSpectrumHeaderBlockBytes) + " bytes, this one " +
               std::to_string(bytes.size());
    }
    if (facts.LaterReading && !facts.ReadingsAgree) return kUnconfirmedLaterTry;
    return std::nullopt;
  }
  if (bytes[kHeaderTypeByte] > kHighestFileType)
    return "a header of the unknown file type " + std::to_string(bytes[kHeaderTypeByte]);
  // A header read a bit early or late keeps a known type one time in four, but its name is no
  // longer text: such a name needs its data block after it.
  if (GarbledName(bytes) && !facts.DataFollows && !facts.ReadingsAgree)
    return "a header whose name is not text, and no data block of its length after it";
  if (facts.LaterReading && !facts.ReadingsAgree && !facts.DataFollows && !PrintableName(bytes))
    return kUnconfirmedLaterTry;
  return std::nullopt;
}

// The sync pulses are measured from a handful of waves, which a click or a dip near the pilot's
// end lengthens: only a sync far longer than the pilot's pulse is no sync at all.
std::optional<std::string> TimingsDoubt(const BlockTimings& timings) {
  const int32_t sync = std::max(timings.Sync1, timings.Sync2);
  if (timings.Pilot > 0 && sync > kLongestSyncInPilots * timings.Pilot)
    return "implausible timings: a sync pulse of " + std::to_string(sync) +
           " T-states, far longer than the pilot's " + std::to_string(timings.Pilot);
  if (timings.Zero > 0 && timings.One > 0 && timings.Zero >= timings.One)
    return "implausible timings: 0 bits of " + std::to_string(timings.Zero) +
           " T-states, 1 bits of " + std::to_string(timings.One);
  return std::nullopt;
}

bool NearCount(int32_t measured, int32_t count) {
  return std::abs(measured - count) <= kPilotCountSpread * count;
}

std::optional<std::string> PilotCountDoubt(const BlockTimings& timings, uint8_t flag) {
  if (!NearRomTimings(timings)) return std::nullopt;
  if (flag >= kLowestDataFlag && NearCount(timings.PilotPulses, kRomHeaderPilotPulses))
    return "a header's pilot before the flag " + std::to_string(flag);
  if (flag < kLowestDataFlag && NearCount(timings.PilotPulses, kRomDataPilotPulses))
    return "a data block's pilot before the flag " + std::to_string(flag);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> DoubtOf(std::span<const uint8_t> bytes, const BlockEntry& entry,
                                   const VerdictFacts& facts) {
  if (bytes.empty()) return std::nullopt;
  if (entry.Timings)
    if (std::optional<std::string> doubt = TimingsDoubt(*entry.Timings)) return doubt;
  const uint8_t flag = bytes.front();
  if (entry.Timings)
    if (std::optional<std::string> doubt = PilotCountDoubt(*entry.Timings, flag)) return doubt;
  if (flag == kHeaderFlag) return HeaderDoubt(bytes, entry, facts);
  const bool announced_here = flag == kDataFlag && facts.Announced;
  // A last byte the tape plays in part follows the bytes a loader counts.
  const size_t whole = bytes.size() - (entry.LastByteBits < kWholeByteBits ? 1 : 0);
  if (announced_here && whole != *facts.Announced)
    return "length differs from its header: " + std::to_string(*facts.Announced - 2) +
           " announced, " + std::to_string(whole - std::min<size_t>(whole, 2)) + " read";
  if (AllBytesAre(bytes, kDataFlag) && !announced_here && PilotToneWidth(entry.Timings))
    return "nothing but 0xFF bytes: pilot tone read as data";
  if (facts.LaterReading && !facts.ReadingsAgree && !announced_here) return kUnconfirmedLaterTry;
  return std::nullopt;
}

bool ReadingsAgree(std::span<const uint8_t> first, std::span<const uint8_t> later) {
  if (first.size() != later.size()) return false;
  const auto differs = [&](size_t i) { return first[i] != later[i]; };
  size_t from = 0;
  while (from < first.size() && !differs(from)) ++from;
  if (from == first.size()) return true;
  size_t to = first.size() - 1;
  while (!differs(to)) --to;
  return to - from < kShortStretchBytes;
}

namespace {

// Whether the data block after the header `bytes` (of `entry` in `list`) holds the length it
// announced: a header and its data confirm each other.
bool DataBlockFollows(const BlockList& list, const BlockEntry& entry,
                      std::span<const uint8_t> bytes, const BlockSource& blocks) {
  if (bytes.size() != kSpectrumHeaderBlockBytes || bytes.front() != kHeaderFlag) return false;
  const std::optional<SpectrumHeader> header = ReadSpectrumHeader(bytes);
  if (!header) return false;
  for (size_t p = list.PositionOf(entry.Key) + 1; p <= list.size(); ++p) {
    const BlockEntry& next = *list.At(p);
    if (next.IsSilence()) continue;
    if (next.Recording || !HeldChecksum(next) || !blocks.Exists(next.Key)) return false;
    const Result<std::vector<uint8_t>> data = blocks.Read(next.Key);
    return data && !data.value().empty() && data.value().front() == kDataFlag &&
           data.value().size() == size_t{header->data_length} + 2;
  }
  return false;
}

}  // namespace

bool HeldChecksum(const BlockEntry& entry) {
  return entry.Check == BlockCheck::Ok ||
         (entry.Check == BlockCheck::Bad && !entry.Doubt.empty() && !entry.Suspect);
}

void JudgeSpectrumBlocks(BlockList& list, const BlockSource& blocks) {
  std::optional<size_t> announced;
  for (BlockEntry& entry : list) {
    if (!entry.IsData()) continue;
    // A stretch with no block found in it after a header is most likely its data block, lost:
    // the block after that is not the one the header announced.
    if (entry.Recording || entry.Family != FamilyCode::Spectrum ||
        entry.Check == BlockCheck::None || !blocks.Exists(entry.Key)) {
      announced.reset();
      continue;
    }
    Result<std::vector<uint8_t>> read = blocks.Read(entry.Key);
    if (!read) {
      announced.reset();
      continue;
    }
    const std::vector<uint8_t>& bytes = read.value();
    if (bytes.empty()) {
      announced.reset();
      continue;
    }
    // A doubt is judged again in the list as it stands now: a block read in a stretch of its
    // own (a conditioned copy, a sound under the threshold) is first judged without the header
    // before it, and a list edit may give or take its header.
    if (HeldChecksum(entry)) {
      entry.Check = BlockCheck::Ok;
      entry.Doubt.clear();
    }
    if (entry.Check == BlockCheck::Ok) {
      const VerdictFacts facts{.Announced = announced,
                               .LaterReading = entry.LaterTry,
                               .ReadingsAgree = entry.ReadingsAgree,
                               .DataFollows = DataBlockFollows(list, entry, bytes, blocks)};
      if (std::optional<std::string> doubt = DoubtOf(bytes, entry, facts)) {
        entry.Check = BlockCheck::Bad;
        entry.Doubt = std::move(*doubt);
      }
    }
    announced.reset();
    if (entry.Check == BlockCheck::Ok && bytes.front() == kHeaderFlag)
      if (const std::optional<SpectrumHeader> header = ReadSpectrumHeader(bytes))
        announced = size_t{header->data_length} + 2;
  }
}

}  // namespace morvandell
