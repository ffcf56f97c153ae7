// Recognising a data block that the end of the recording cut off.
#include "decoder/cut_off_block.h"

#include <algorithm>
#include <optional>

#include "machines/spectrum_header.h"

namespace morvandell {
namespace {

constexpr int64_t kFlagAndChecksum = 2;  // the bytes of a data block besides its data

// The bytes the data block after `header` holds when `header` is a good Spectrum header; 0 else.
int64_t AnnouncedBytes(const BlockEntry& header, const BlockSource& blocks) {
  if (header.Family != FamilyCode::Spectrum || header.Check != BlockCheck::Ok) return 0;
  const Result<std::vector<uint8_t>> bytes = blocks.Read(header.Key);
  const std::optional<SpectrumHeader> read =
      bytes ? ReadSpectrumHeader(bytes.value()) : std::nullopt;
  return read ? read->data_length + kFlagAndChecksum : 0;
}

// Nothing but pilot tone (bytes of 255): the block's flag byte never came.
bool OnlyPilot(const BlockEntry& block, const BlockSource& blocks) {
  const Result<std::vector<uint8_t>> bytes = blocks.Read(block.Key);
  return bytes && !bytes.value().empty() &&
         std::all_of(bytes.value().begin(), bytes.value().end(),
                     [](uint8_t byte) { return byte == 0xFF; });
}

}  // namespace

bool EndsInCutOffBlock(const BlockList& list, const BlockSource& blocks) {
  const BlockEntry* last = list.At(list.size());
  // A block that a silence closed has that silence after it in the list.
  if (!last || !last->IsData() || last->Family != FamilyCode::Spectrum ||
      last->Check != BlockCheck::Bad || !last->ByteCount)
    return false;
  if (OnlyPilot(*last, blocks)) return true;
  for (size_t position = list.size() - 1; position >= 1; --position) {
    const BlockEntry& entry = *list.At(position);
    if (entry.IsSilence()) continue;
    return *last->ByteCount < AnnouncedBytes(entry, blocks);
  }
  return false;
}

CheckCount CountMendableChecks(const BlockList& list, const BlockSource& blocks) {
  CheckCount count = CountChecks(list);
  if (EndsInCutOffBlock(list, blocks)) --count.bad;
  return count;
}

}  // namespace morvandell
