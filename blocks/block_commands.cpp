// Block list edits and the block file commands of the list's pop-up menu.
#include "blocks/block_commands.h"

#include <vector>

#include "blocks/block_texts.h"
#include "blocks/tzx_writer.h"
#include "common/atomic_file.h"

namespace morvandell {

namespace {

// Strips only spaces and tabs; an answer of nothing but blanks becomes empty.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

Result<int64_t> ParsePauseAnswer(std::string_view answer) {
  const std::string_view digits = Trimmed(answer);
  if (digits.empty()) return Error{kPauseAllowed};
  int64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return Error{kPauseAllowed};
    value = value * 10 + (c - '0');
    // Checking after each digit keeps value from ever growing past the limit before the next
    // multiply, so it cannot overflow; leading zeros pass, so "007" gives 7.
    if (value > kLongestPauseMs) return Error{kPauseAllowed};
  }
  return value;
}

void SetPause(BlockList& list, size_t position, int64_t pause_ms) {
  BlockEntry* entry = list.At(position);
  if (!entry || !entry->IsSilence()) return;
  entry->PauseMs = pause_ms;
  // A pause of 1500 ms is shown as 1.5 seconds.
  entry->ShownSeconds = static_cast<double>(pause_ms) / 1000.0;
  entry->Inserted = false;
}

size_t AddSilenceBefore(BlockList& list, size_t position) {
  if (!list.At(position)) return 0;
  // Inserting at the entry's own position pushes that entry to position + 1; 0 can signal failure
  // because positions start at 1.
  list.Insert(position, MakeUserSilence(list));
  return position;
}

size_t AddSilenceAfter(BlockList& list, size_t position) {
  if (!list.At(position)) return 0;
  list.Insert(position + 1, MakeUserSilence(list));
  return position + 1;
}

bool ByteCommandsOffered(const BlockEntry& entry) {
  return entry.IsData() && NameText(entry) != "---";
}

Status InvertBlockBits(const BlockFolder& folder, std::string_view key, int last_byte_bits) {
  Result<std::vector<uint8_t>> bytes = folder.Read(key);
  if (!bytes) return bytes.error();
  for (uint8_t& byte : bytes.value()) byte = static_cast<uint8_t>(255 - byte);
  // The inversion set every bit of the last byte; only its highest last_byte_bits bits are kept
  // and the rest cleared again.
  if (!bytes.value().empty() && last_byte_bits > 0 && last_byte_bits < kWholeByteBits)
    bytes.value().back() &= static_cast<uint8_t>(0xFF << (kWholeByteBits - last_byte_bits));
  // A block of fewer than two bytes is deleted by Write rather than written.
  return folder.Write(key, bytes.value());
}

Status SaveBlockAs(const BlockSource& blocks, std::string_view key, const std::string& target) {
  const Result<std::vector<uint8_t>> bytes = blocks.Read(key);
  if (!bytes) return bytes.error();
  return WriteFileAtomically(target, bytes.value());
}

std::optional<SpectrumHeader> HeaderBefore(const BlockList& list, size_t position,
                                           const BlockSource& blocks) {
  // Looks at positions position - 1 down to 1, so position 1 finds nothing; silences, recording
  // entries and positions outside the list are passed over.
  for (size_t before = position; before > 1;) {
    const BlockEntry* entry = list.At(--before);
    if (!entry || !entry->IsData() || entry->Recording) continue;
    // The first remaining data entry decides alone: a missing file, a failed read or bytes that
    // are no header give no header, without looking further back.
    if (!blocks.Exists(entry->Key)) return std::nullopt;
    const Result<std::vector<uint8_t>> bytes = blocks.Read(entry->Key);
    return bytes ? ReadSpectrumHeader(bytes.value()) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace morvandell
