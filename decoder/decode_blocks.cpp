// Bits, bytes, recognition and block files of every data block.
#include "decoder/decode_blocks.h"

#include "decoder/spectrum_block.h"
#include "decoder/tape_families.h"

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

// Cuts or pads the stream with 0 bits so that whole bytes run from `offset` to its end.
void FitLength(BitStream& stream, int offset) {
  const size_t length = stream.size();  // longer than the offset: checked by the caller
  if ((length - static_cast<size_t>(offset)) % kBitsPerByte == 0) return;
  stream.resize(kBitsPerByte * (length / kBitsPerByte) + static_cast<size_t>(offset), 0);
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

}  // namespace

Status DecodeBlocks(const Measurement& measurement, const DecodeRequest& request, BlockList& list,
                    const BlockFolder& folder, Warnings& warnings) {
  const TapeFamily* family = request.family;
  BitStream stream;
  std::vector<uint8_t> bytes;
  int previous_offset = 0;
  for (size_t n = 0; n < measurement.BlockLastPulse.size(); ++n) {
    BlockEntry* entry = list.At(measurement.BlockEntryPosition[n]);
    if (!entry) continue;
    stream.clear();
    if (family->StartStream) family->StartStream(stream);
    if (family->TagAtStart) entry->Family = family->Code;
    CollectBits(measurement.PulseList, measurement.BlockFirstPulse[n],
                measurement.BlockLastPulse[n], *family, request.rule, stream);
    if (stream.empty()) continue;
    // Too few bits for a byte after the previous block's offset: a stray burst, not a block.
    // It keeps its measuring texts; the blocks after it are still decoded.
    if (stream.size() < static_cast<size_t>(kBitsPerByte + 1 + previous_offset)) {
      warnings.push_back(entry->Key + ": only " + std::to_string(stream.size()) +
                         " bits, left undecoded");
      continue;
    }

    int offset = request.byte_start;
    if (family->PrepareStream) family->PrepareStream(stream, offset);
    if (stream.empty()) continue;  // the preparation kept nothing (a TO7/70 leader to the end)
    FitLength(stream, offset);
    AssembleBytes(stream, offset, bytes);
    if (family->ChangeAssembledBytes) family->ChangeAssembledBytes(bytes);

    if (family->SpectrumTestOnSelection || request.whole_recording) {
      const SpectrumVerdict verdict = TestSpectrumBlock(bytes);
      entry->Name = verdict.NameText;
      entry->Check = verdict.Check;
      // A recognised Spectrum block turns the rest of the run into Spectrum decoding.
      if (verdict.Kind != SpectrumKind::Raw) family = &kSpectrumFamily;
    }
    entry->ByteCount = static_cast<int64_t>(bytes.size());
    if (!family->TypeText.empty()) entry->FamilyType = std::string(family->TypeText);
    if (!family->NameText.empty()) entry->Name = std::string(family->NameText);
    if (family->ChangeNamedBytes) family->ChangeNamedBytes(bytes);
    entry->Family = family->Code;

    if (bytes.size() >= 2) {
      if (Status written = folder.Write(entry->Key, bytes); !written) return written;
    }
    previous_offset = offset;
  }
  return {};
}

}  // namespace morvandell
