// The list's texts of an entry, made from its numbers and kinds.
#include "blocks/block_texts.h"

#include "audio/sample_store.h"
#include "common/numbers.h"

namespace morvandell {
namespace {

constexpr int kLengthDigits = 6;
constexpr const char* kUndecodedName = "---";

bool IsZx81Program(const BlockEntry& entry) {
  return entry.IsData() && entry.Family == FamilyCode::Zx81Program;
}

}  // namespace

std::string TypeText(const BlockEntry& entry) {
  if (entry.IsSilence()) return "Silence:";
  if (IsZx81Program(entry)) return "ZX81 DATAs:";
  if (!entry.FamilyType.empty()) return entry.FamilyType;
  if (entry.Placeholder) return "Datas bloc not found!";
  return entry.Recording ? "Recording" : "Datas:";
}

std::string CodesText(const BlockEntry& entry) {
  if (entry.IsSilence()) return entry.Inserted ? "3, s." : FormatTenths(entry.ShownSeconds) + " s.";
  if (IsZx81Program(entry)) return "P File";
  if (entry.Recording) return "CSW";
  return IsTurbo(entry.Timings) ? "turbo" : "RAW";
}

std::string NameText(const BlockEntry& entry) {
  if (entry.IsSilence()) return {};
  return entry.Name.value_or(kUndecodedName);
}

std::string LengthText(const BlockEntry& entry) {
  if (entry.Recording)
    return FormatTenths(static_cast<double>(entry.LastSample - entry.FirstSample + 1) /
                        kStoreRate) +
           " s.";
  if (entry.IsSilence() || !entry.ByteCount) return {};
  if (IsZx81Program(entry)) return std::to_string(*entry.ByteCount) + "b";
  return FormatMinDigits(*entry.ByteCount, kLengthDigits) + " b.";
}

std::string TagText(const BlockEntry& entry) {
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

}  // namespace morvandell
