// The list's texts of an entry, made from its numbers and kinds.
#include "blocks/block_texts.h"

#include <vector>

#include "audio/sample_store.h"
#include "common/numbers.h"

namespace morvandell {
namespace {

// Lengths are zero-padded to at least six digits, giving the 000019 b. style; ZX81 programs skip
// the padding.
constexpr int kLengthDigits = 6;
constexpr const char* kUndecodedName = "---";

bool IsZx81Program(const BlockEntry& entry) {
  return entry.IsData() && entry.Family == FamilyCode::Zx81Program;
}

}  // namespace

// The order decides ties: a ZX81 program wins over any FamilyType, and a FamilyType wins over the
// Placeholder and Recording labels.
std::string TypeText(const BlockEntry& entry) {
  if (entry.IsSilence()) return "Silence:";
  if (IsZx81Program(entry)) return "ZX81 DATAs:";
  if (!entry.FamilyType.empty()) return entry.FamilyType;
  if (entry.Placeholder) return "Datas bloc not found!";
  return entry.Recording ? "Recording" : "Datas:";
}

std::string CodesText(const BlockEntry& entry) {
  // An Inserted silence shows the fixed 3, s. instead of formatting ShownSeconds.
  if (entry.IsSilence()) return entry.Inserted ? "3, s." : FormatTenths(entry.ShownSeconds) + " s.";
  if (IsZx81Program(entry)) return "P File";
  // Recording is tested before IsTurbo, and MakeRecording leaves Timings as they were, so a
  // stretch with measured timings still shows CSW.
  if (entry.Recording) return "CSW";
  return entry.IsTurbo() ? "turbo" : "RAW";
}

std::string NameText(const BlockEntry& entry) {
  if (entry.IsSilence()) return {};
  // An unset Name shows ---; a Name set to an empty string stays empty.
  return entry.Name.value_or(kUndecodedName);
}

std::string LengthText(const BlockEntry& entry) {
  // Recordings have no ByteCount, so their length is the inclusive sample count divided by
  // kStoreRate, in seconds.
  if (entry.Recording)
    return FormatTenths(static_cast<double>(entry.LastSample - entry.FirstSample + 1) /
                        kStoreRate) +
           " s.";
  if (entry.IsSilence() || !entry.ByteCount) return {};
  if (IsZx81Program(entry)) return std::to_string(*entry.ByteCount) + "b";
  return FormatMinDigits(*entry.ByteCount, kLengthDigits) + " b.";
}

std::string TagText(const BlockEntry& entry) {
  // Data entries show the numeric value of their FamilyCode enumerator.
  return std::to_string(entry.IsSilence() ? entry.PauseMs : static_cast<int64_t>(entry.Family));
}

const char* CheckText(BlockCheck check) {
  switch (check) {
    case BlockCheck::Ok:
      return "OK";
    case BlockCheck::Bad:
      return "BAD";
    case BlockCheck::None:
      break;
  }
  return "";
}

bool Repaired(const BlockEntry& entry) {
  // A single MergedFrom take was copied whole rather than voted, so it alone does not mark an OK
  // as repaired; a BAD block never counts.
  return entry.Check == BlockCheck::Ok &&
         (!entry.RepairedWith.empty() || entry.RepairedBits || entry.MergedFrom.size() > 1);
}

std::string RepairText(const BlockEntry& entry) {
  std::vector<std::string> parts;
  if (!entry.Doubt.empty()) parts.push_back("BAD: " + entry.Doubt);
  if (!entry.RepairedWith.empty()) parts.push_back("Repaired with " + entry.RepairedWith);
  if (entry.RepairedBits) {
    const BitRepair& bits = *entry.RepairedBits;
    std::string text = "Repaired:";
    if (!bits.Inserted.empty()) text += " bit " + bits.Inserted + " inserted";
    if (!bits.Dropped.empty()) text += " bit " + bits.Dropped + " dropped";
    if (!bits.Flipped.empty()) {
      // The comma goes in only after an inserted or dropped bit, as in Repaired: bit 3.2 inserted,
      // bits 12.3, 12.5 flipped.
      if (text.back() != ':') text += ",";
      text += bits.Flipped.size() == 1 ? " bit " : " bits ";
      for (size_t i = 0; i < bits.Flipped.size(); ++i) text += (i ? ", " : "") + bits.Flipped[i];
      text += " flipped";
    }
    parts.push_back(text);
  }
  if (entry.MergedFrom.size() == 1) {
    parts.push_back("From take " + std::to_string(entry.MergedFrom.front()));
  } else if (!entry.MergedFrom.empty()) {
    std::string text = "Merged from takes ";
    for (size_t i = 0; i < entry.MergedFrom.size(); ++i)
      text += (i ? ", " : "") + std::to_string(entry.MergedFrom[i]);
    parts.push_back(text);
  }
  std::string joined;
  // Parts are joined with ; in the order built, so a Doubt leads; no parts give an empty string.
  for (const std::string& part : parts) joined += (joined.empty() ? "" : "; ") + part;
  return joined;
}

}  // namespace morvandell
