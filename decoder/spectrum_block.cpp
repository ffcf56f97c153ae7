// Spectrum ROM blocks: automatic byte offset and the header / data / raw test.
#include "decoder/spectrum_block.h"

#include <numeric>

#include "common/latin1.h"

namespace morvandell {
namespace {

constexpr size_t kSyncSearchStart = 20;    // a 0 bit before this is never the sync bit
constexpr size_t kHeaderPilotBytes = 502;  // pilot bytes summed to recognise a header
constexpr size_t kHeaderMinBytes = kHeaderPilotBytes + 1;
constexpr int kHeaderPilotSum = 255 * 502;  // 128010: those bytes all 255
constexpr size_t kHeaderCutMinBytes = 504;  // a header this long loses its pilot
constexpr size_t kDataPilotFirst = 5;       // bytes 5..15 all 255 mark a data block's pilot
constexpr size_t kDataPilotLast = 15;
constexpr size_t kDataMinBytes = 12;
constexpr int kDataPilotSum = 255 * 11;  // 2805
constexpr size_t kFlagSearchStart = 3;   // the first byte that is not pilot, from index 3
constexpr size_t kNameFirst = 2;         // name bytes: flag + 2 .. flag + 10
constexpr size_t kNameChars = 10;
constexpr const char* kUnknownName = "??????????";

// Index of the first byte from index 3 on that is not 255 (the byte that ends with the
// synchronisation bit), or 0 when there is none.
size_t SyncByteIndex(const std::vector<uint8_t>& bytes) {
  for (size_t i = kFlagSearchStart; i < bytes.size(); ++i)
    if (bytes[i] != 0xFF) return i;
  return 0;
}

std::string HeaderName(std::span<const uint8_t> bytes, size_t flag) {
  if (flag + 1 >= bytes.size()) return kUnknownName;  // flag at or beyond the last index
  std::string name;
  for (size_t i = flag + kNameFirst; i < flag + kNameFirst + kNameChars && i < bytes.size(); ++i)
    AppendLatin1(name, bytes[i]);
  return name;
}

// A block needs a flag byte and a checksum byte: fewer bytes have no checksum that could hold
// (an empty exclusive-or, or a lone 0x00, would read as right).
BlockCheck ChecksumVerdict(std::span<const uint8_t> bytes) {
  if (bytes.size() < 2) return BlockCheck::Bad;
  uint8_t sum = 0;
  for (uint8_t byte : bytes) sum ^= byte;
  return sum == 0 ? BlockCheck::Ok : BlockCheck::Bad;
}

}  // namespace

void PrepareSpectrumStream(BitStream& stream, int& byte_offset) {
  size_t p = kSyncSearchStart;
  while (p < stream.size() && stream[p] == 1) ++p;
  if (p + 1 < stream.size()) byte_offset = static_cast<int>(p % 8) + 1;
}

SpectrumVerdict TestSpectrumBlock(std::vector<uint8_t>& bytes) {
  SpectrumVerdict verdict;
  int pilot_sum = 0;
  if (bytes.size() >= kHeaderMinBytes)
    pilot_sum = std::accumulate(bytes.begin(), bytes.begin() + kHeaderPilotBytes, 0);
  const size_t sync = SyncByteIndex(bytes);
  const size_t flag = sync + 1;
  // Nothing but pilot: no flag byte was found, so no checksum can hold, whatever the
  // exclusive-or of the 255s says.
  const auto verdict_of = [sync](const std::vector<uint8_t>& kept) {
    return sync == 0 ? BlockCheck::Bad : ChecksumVerdict(kept);
  };

  if (pilot_sum == kHeaderPilotSum) {
    verdict.Kind = SpectrumKind::Header;
    verdict.NameText = std::string(kSpectrumHeaderNamePrefix) + HeaderName(bytes, flag) + "\"";
    // Cut at the flag byte, as a data block is: a headerless block saved with a flag below
    // 128 gets the same long pilot and must keep all its bytes.
    if (bytes.size() >= kHeaderCutMinBytes && sync != 0 && flag < bytes.size())
      bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(flag));
    verdict.Check = verdict_of(bytes);
    return verdict;
  }

  int data_sum = 0;
  if (bytes.size() >= kDataMinBytes)
    for (size_t i = kDataPilotFirst; i <= kDataPilotLast && i < bytes.size(); ++i)
      data_sum += bytes[i];
  if (data_sum == kDataPilotSum) {
    verdict.Kind = SpectrumKind::Data;
    verdict.NameText = "Spectrum data bloc.";
    // The block starts at its flag byte, whatever the length of the pilot before it.
    if (flag < bytes.size()) bytes.erase(bytes.begin(), bytes.begin() + flag);
    verdict.Check = verdict_of(bytes);
    return verdict;
  }

  verdict.NameText = "Raw data bloc.";
  return verdict;
}

SpectrumVerdict CheckStoredSpectrumBlock(std::span<const uint8_t> bytes, bool header) {
  SpectrumVerdict verdict;
  verdict.Kind = header ? SpectrumKind::Header : SpectrumKind::Data;
  verdict.NameText = header ? std::string(kSpectrumHeaderNamePrefix) + HeaderName(bytes, 0) + "\""
                            : "Spectrum data bloc.";
  verdict.Check = ChecksumVerdict(bytes);
  return verdict;
}

}  // namespace morvandell
