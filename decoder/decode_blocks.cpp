// Bits, bytes, recognition and block files of every data block.
#include "decoder/decode_blocks.h"

#include "decoder/spectrum_block.h"
#include "decoder/tape_families.h"
#include "machines/spectrum_header.h"

namespace morvandell {
namespace {

constexpr int kBitsPerByte = 8;

void CollectBits(const std::vector<int32_t>& pulses, int32_t first, int32_t last,
                 const TapeFamily& family, const BitRule& rule, BitStream& stream) {
  const int step = family.PulseStep > 0 ? family.PulseStep : 1;
  for (int64_t k = first; k <= last; k += step) {
    const int32_t value = pulses[static_cast<size_t>(k)];
    if (value <= rule.ignore_at_or_below) continue;
    if (family.BeforeBit) family.BeforeBit(stream);
    stream.push_back(value >= rule.one_from ? 1 : 0);
  }
}

// Drops the stray bits after the last whole byte from `offset` on. Never pads: a padded byte
// would be invented, and a trailing 0x00 leaves an exclusive-or checksum unchanged.
void FitLength(BitStream& stream, int offset) {
  const auto start = static_cast<size_t>(offset);
  if (stream.size() <= start) {
    stream.clear();
    return;
  }
  stream.resize(start + kBitsPerByte * ((stream.size() - start) / kBitsPerByte));
}

void AssembleBytes(const BitStream& stream, int offset, std::vector<uint8_t>& bytes) {
  bytes.clear();
  for (size_t p = static_cast<size_t>(offset); p + kBitsPerByte <= stream.size();
       p += kBitsPerByte) {
    uint8_t byte = 0;
    for (int b = 0; b < kBitsPerByte; ++b) byte = static_cast<uint8_t>((byte << 1) | stream[p + b]);
    bytes.push_back(byte);
  }
}

// One block's bits turned into bytes under `rule`; the offset and family may change.
struct BlockBytes {
  std::vector<uint8_t> bytes;
  int offset = 0;
  const TapeFamily* family = nullptr;
  SpectrumVerdict verdict;
  bool tested = false;  // the Spectrum test ran
};

enum class BlockOutcome { Decoded, NoBits, TooFewBits, NothingKept };

// Bits, byte offset, fit, bytes and recognition of block `n` under `rule`.
BlockOutcome BytesOfBlock(const Measurement& measurement, size_t n, const DecodeRequest& request,
                          const BitRule& rule, int previous_offset, BitStream& stream,
                          BlockBytes& out) {
  const TapeFamily& family = *out.family;
  out.verdict = {};
  stream.clear();
  if (family.StartStream) family.StartStream(stream);
  CollectBits(measurement.PulseList, measurement.BlockFirstPulse[n], measurement.BlockLastPulse[n],
              family, rule, stream);
  if (stream.empty()) return BlockOutcome::NoBits;
  if (stream.size() < static_cast<size_t>(kBitsPerByte + 1 + previous_offset))
    return BlockOutcome::TooFewBits;
  out.offset = request.byte_start;
  if (family.PrepareStream) family.PrepareStream(stream, out.offset);
  if (stream.empty()) return BlockOutcome::NothingKept;  // a TO7/70 leader to the end
  FitLength(stream, out.offset);
  AssembleBytes(stream, out.offset, out.bytes);
  if (family.ChangeAssembledBytes) family.ChangeAssembledBytes(out.bytes);
  out.tested = family.SpectrumTestOnSelection || request.whole_recording;
  if (out.tested) {
    out.verdict = TestSpectrumBlock(out.bytes);
    // A recognised Spectrum block turns the rest of the run into Spectrum decoding.
    if (out.verdict.Kind != SpectrumKind::Raw) out.family = &kSpectrumFamily;
  }
  return BlockOutcome::Decoded;
}

std::string RuleText(const BitRule& rule) {
  return "trigger " + std::to_string(rule.one_from) + ", ignore " +
         std::to_string(rule.ignore_at_or_below);
}

// A block whose checksum failed, decoded again under each repair rule; the first whose checksum
// holds replaces it. A repaired header must still be a header of its 19 bytes.
void Repair(const Measurement& measurement, size_t n, const DecodeRequest& request,
            const TapeFamily* family, int previous_offset, BitStream& stream, BlockBytes& block,
            std::string& repaired_with) {
  BlockBytes trial;
  for (const BitRule& rule : request.repair_rules) {
    trial.family = family;
    if (BytesOfBlock(measurement, n, request, rule, previous_offset, stream, trial) !=
        BlockOutcome::Decoded)
      continue;
    if (trial.verdict.Check != BlockCheck::Ok || trial.verdict.Kind != block.verdict.Kind) continue;
    if (trial.verdict.Kind == SpectrumKind::Header &&
        trial.bytes.size() != kSpectrumHeaderBlockBytes)
      continue;
    block = std::move(trial);
    repaired_with = RuleText(rule);
    return;
  }
}

}  // namespace

Status DecodeBlocks(const Measurement& measurement, const DecodeRequest& request, BlockList& list,
                    const BlockFolder* folder, Warnings& warnings) {
  const TapeFamily* family = request.family;
  BitStream stream;
  BlockBytes block;
  int previous_offset = 0;
  for (size_t n = 0; n < measurement.BlockLastPulse.size(); ++n) {
    BlockEntry* entry = list.At(measurement.BlockEntryPosition[n]);
    if (!entry) continue;
    if (family->TagAtStart) entry->Family = family->Code;
    block.family = family;
    const BlockOutcome outcome =
        BytesOfBlock(measurement, n, request, request.rule, previous_offset, stream, block);
    // Too few bits for a byte after the previous block's offset: a stray burst, not a block.
    // It keeps its measuring texts; the blocks after it are still decoded.
    if (outcome == BlockOutcome::TooFewBits)
      warnings.push_back(entry->Key + ": only " + std::to_string(stream.size()) +
                         " bits, left undecoded");
    if (outcome != BlockOutcome::Decoded) continue;
    if (block.tested && block.verdict.Check == BlockCheck::Bad)
      Repair(measurement, n, request, family, previous_offset, stream, block, entry->RepairedWith);

    family = block.family;
    if (block.tested) {
      entry->Name = block.verdict.NameText;
      entry->Check = block.verdict.Check;
    }
    std::vector<uint8_t>& bytes = block.bytes;
    entry->ByteCount = static_cast<int64_t>(bytes.size());
    if (!family->TypeText.empty()) entry->FamilyType = std::string(family->TypeText);
    if (!family->NameText.empty()) entry->Name = std::string(family->NameText);
    if (family->ChangeNamedBytes) family->ChangeNamedBytes(bytes);
    if (family->CheckBytes) entry->Check = family->CheckBytes(bytes);
    entry->Family = family->Code;

    if (folder && bytes.size() >= 2) {
      if (Status written = folder->Write(entry->Key, bytes); !written) return written;
    }
    previous_offset = block.offset;
  }
  return {};
}

}  // namespace morvandell
