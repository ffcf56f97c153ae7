// Checking a block's file again after its bytes changed.
#include "decoder/block_recheck.h"

#include "decoder/spectrum_block.h"
#include "decoder/tape_families.h"
#include "decoder/to7_k7.h"
#include "decoder/zx81_system_variables.h"

namespace morvandell {

void RecheckBlock(BlockEntry& entry, std::span<const uint8_t> bytes) {
  switch (entry.Family) {
    case FamilyCode::Spectrum:
      if (entry.Check == BlockCheck::None) return;  // raw bytes: nothing was recognised
      {
        const bool header = entry.Name && entry.Name->starts_with(kSpectrumHeaderNamePrefix);
        const SpectrumVerdict verdict = CheckStoredSpectrumBlock(bytes, header);
        entry.Name = verdict.NameText;
        entry.Check = verdict.Check;
        // What was doubted of the old bytes says nothing of these; the list's verdict
        // (JudgeSpectrumBlocks) judges them again beside their header.
        entry.Suspect = false;
        entry.Doubt.clear();
      }
      return;
    case FamilyCode::Zx81Program:
      entry.Check = CheckZx81SystemVariables(bytes);
      return;
    case FamilyCode::To7:
      if (entry.Name == kTo7TapeName) entry.Check = CheckK7Blocks(bytes);
      return;
    default:
      break;
  }
  const TapeFamily* family = FindFamily(entry.Family);
  if (family && family->CheckBytes) entry.Check = family->CheckBytes(bytes);
}

}  // namespace morvandell
