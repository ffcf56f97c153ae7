// Bits, bytes, recognition and block files of every data block.
#include "decoder/decode_blocks.h"

#include <algorithm>
#include <map>

#include "decoder/bit_repair.h"
#include "decoder/block_shape.h"
#include "decoder/block_verdict.h"
#include "decoder/convert.h"
#include "decoder/measure_timings.h"
#include "decoder/partial_last_byte.h"
#include "decoder/recording_pulses.h"
#include "decoder/spectrum_block.h"
#include "decoder/stretch_joining.h"
#include "decoder/tape_families.h"
#include "machines/spectrum_header.h"

namespace morvandell {
namespace {

constexpr int kBitsPerByte = 8;
constexpr const char* kPilotReadPastDropout = "the pilot read past a dropout";

void CollectRange(const std::vector<int32_t>& pulses, int64_t first, int64_t last, int step,
                  const TapeFamily& family, const BitRule& rule, BitStream& stream) {
  for (int64_t k = first; k <= last; k += step) {
    const int32_t value = pulses[static_cast<size_t>(k)];
    if (value <= rule.ignore_at_or_below) continue;
    if (family.BeforeBit) family.BeforeBit(stream);
    stream.push_back(value >= rule.one_from ? 1 : 0);
  }
}

// The data pulses of a block read with its own decision, pulses at or below an ignore level
// over its noise dropped. A pulse can then only be read on the wrong side by being dropped: the
// loop tallies those, and the bits it pushes tally themselves.
void CollectOwnReading(const std::vector<int32_t>& pulses, int64_t first, int64_t last,
                       const BitRule& rule, const BlockShape& shape, BitStream& stream,
                       DecisionTally& tally) {
  size_t pushed = 0;
  for (int64_t k = first; k <= last; ++k) {
    const int32_t value = pulses[static_cast<size_t>(k)];
    if (value <= rule.ignore_at_or_below) {
      tally.Add(shape, value, rule.one_from, rule.ignore_at_or_below);
      continue;
    }
    const uint8_t bit = value >= rule.one_from ? 1 : 0;
    stream.push_back(bit);
    tally.Ones += bit;
    ++pushed;
  }
  tally.Counted += pushed;
}

// The data pulses of a block read with any other rule, each tallied against the block's own
// decision.
void CollectTallied(const std::vector<int32_t>& pulses, int64_t first, int64_t last,
                    const BitRule& rule, const BlockShape& shape, BitStream& stream,
                    DecisionTally& tally) {
  for (int64_t k = first; k <= last; ++k) {
    const int32_t value = pulses[static_cast<size_t>(k)];
    tally.Add(shape, value, rule.one_from, rule.ignore_at_or_below);
    if (value > rule.ignore_at_or_below) stream.push_back(value >= rule.one_from ? 1 : 0);
  }
}

// The bits of pulses `first`..`last`. With a shape, the data pulses are also tallied against the
// block's own clusters on the way, which the level choice would otherwise pay for with a second
// pass over every block of every decoding it tries.
void CollectBits(const std::vector<int32_t>& pulses, int32_t first, int32_t last,
                 const TapeFamily& family, const BitRule& rule, const BlockShape* shape,
                 bool pilot_to_sync, BitStream& stream, DecisionTally& tally) {
  tally = {};
  const int step = family.PulseStep > 0 ? family.PulseStep : 1;
  if (!shape || !shape->Found || step != 1 || family.BeforeBit) {
    CollectRange(pulses, first, last, step, family, rule, stream);
    return;
  }
  const int64_t data_first =
      std::min<int64_t>(first + static_cast<int64_t>(shape->DataFirst), int64_t{last} + 1);
  if (pilot_to_sync) {
    // Every pulse before the shape's sync is pilot, whatever a dropout made of it.
    const int64_t sync = data_first - 1;
    for (int64_t k = first; k < sync; ++k)
      if (pulses[static_cast<size_t>(k)] > rule.ignore_at_or_below) stream.push_back(1);
    CollectRange(pulses, sync, sync, step, family, rule, stream);
  } else {
    CollectRange(pulses, first, data_first - 1, step, family, rule, stream);
  }
  if (rule.one_from == shape->Decision && rule.ignore_at_or_below >= shape->NoiseBelow)
    CollectOwnReading(pulses, data_first, last, rule, *shape, stream, tally);
  else
    CollectTallied(pulses, data_first, last, rule, *shape, stream, tally);
}

// Drops the stray bits after the last whole byte from `offset` on and returns them. Never pads:
// a padded byte would be invented, and a trailing 0x00 leaves an exclusive-or checksum unchanged.
BitStream FitLength(BitStream& stream, int offset) {
  const auto start = static_cast<size_t>(offset);
  if (stream.size() <= start) {
    stream.clear();
    return {};
  }
  const auto whole =
      static_cast<std::ptrdiff_t>(start + kBitsPerByte * ((stream.size() - start) / kBitsPerByte));
  BitStream stray(stream.begin() + whole, stream.end());
  stream.erase(stream.begin() + whole, stream.end());
  return stray;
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
  bool tested = false;   // the Spectrum test ran
  bool suspect = false;  // the checksum held, but the decision missed the data
  // The bits of the last byte the tape plays.
  int last_byte_bits = kWholeByteBits;
};

// A block whose checksum failed on its whole bytes and holds with the stray bits after them as
// a partial last byte: that byte is the tape's, kept with the bits it plays.
void KeepPartialLastByte(const BitStream& stray, BlockBytes& out) {
  const std::optional<PartialLastByte> last = ReadPartialLastByte(out.bytes, stray);
  if (!last) return;
  out.bytes.push_back(last->Byte);
  out.last_byte_bits = last->Bits;
  out.verdict.Check = BlockCheck::Ok;
}

enum class BlockOutcome { Decoded, NoBits, TooFewBits, NothingKept };

// Bits, byte offset, fit, bytes and recognition of block `n` under `rule`.
BlockOutcome BytesOfBlock(const Measurement& measurement, size_t n, const DecodeRequest& request,
                          const BitRule& rule, const BlockShape* judged, int previous_offset,
                          BitStream& stream, BlockBytes& out, bool pilot_to_sync = false) {
  const TapeFamily& family = *out.family;
  out.verdict = {};
  out.suspect = false;
  out.last_byte_bits = kWholeByteBits;
  stream.clear();
  if (family.StartStream) family.StartStream(stream);
  DecisionTally tally;
  CollectBits(measurement.PulseList, measurement.BlockFirstPulse[n], measurement.BlockLastPulse[n],
              family, rule, judged, pilot_to_sync, stream, tally);
  if (stream.empty()) return BlockOutcome::NoBits;
  if (stream.size() < static_cast<size_t>(kBitsPerByte + 1 + previous_offset))
    return BlockOutcome::TooFewBits;
  out.offset = request.byte_start;
  if (family.PrepareStream) family.PrepareStream(stream, out.offset);
  if (stream.empty()) return BlockOutcome::NothingKept;  // a TO7/70 leader to the end
  const BitStream stray = FitLength(stream, out.offset);
  AssembleBytes(stream, out.offset, out.bytes);
  if (family.ChangeAssembledBytes) family.ChangeAssembledBytes(out.bytes);
  out.tested = family.SpectrumTestOnSelection || request.whole_recording;
  if (out.tested) {
    out.verdict = TestSpectrumBlock(out.bytes);
    // A recognised Spectrum block turns the rest of the run into Spectrum decoding.
    if (out.verdict.Kind != SpectrumKind::Raw) out.family = &kSpectrumFamily;
    if (out.verdict.Check == BlockCheck::Bad) KeepPartialLastByte(stray, out);
    // All zeros, or 0xFF of an even length, pass an exclusive-or checksum: a block read with
    // a decision outside its data would be called right.
    out.suspect =
        out.verdict.Check == BlockCheck::Ok && judged && DecisionMissesData(*judged, tally);
    if (out.suspect) out.verdict.Check = BlockCheck::Bad;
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
            const std::vector<BitRule>& rules, const BlockShape* judged, const TapeFamily* family,
            int previous_offset, BitStream& stream, BlockBytes& block, std::string& repaired_with,
            bool& agree) {
  BlockBytes trial;
  for (const BitRule& rule : rules) {
    trial.family = family;
    if (BytesOfBlock(measurement, n, request, rule, judged, previous_offset, stream, trial) !=
        BlockOutcome::Decoded)
      continue;
    if (trial.verdict.Check != BlockCheck::Ok || trial.verdict.Kind != block.verdict.Kind) continue;
    if (trial.verdict.Kind == SpectrumKind::Header &&
        trial.bytes.size() != kSpectrumHeaderBlockBytes)
      continue;
    agree = ReadingsAgree(block.bytes, trial.bytes);
    block = std::move(trial);
    repaired_with = RuleText(rule);
    return;
  }
}

// A block whose pilot a dropout broke, read again with every pulse before the sync after the
// pilot's return taken as pilot; kept when its checksum then holds with the length a header
// has, or the one the header before it announced.
bool ReadPastPilotDropout(const Measurement& measurement, size_t n, const DecodeRequest& request,
                          const BitRule& rule, const BlockShape& shape,
                          std::optional<size_t> announced, int previous_offset, BitStream& stream,
                          BlockBytes& block, bool& agree) {
  BlockBytes trial;
  trial.family = &kSpectrumFamily;
  if (BytesOfBlock(measurement, n, request, rule, &shape, previous_offset, stream, trial, true) !=
          BlockOutcome::Decoded ||
      trial.verdict.Check != BlockCheck::Ok)
    return false;
  const size_t length = trial.bytes.size();
  if (trial.verdict.Kind == SpectrumKind::Header ? length != kSpectrumHeaderBlockBytes
                                                 : announced && length != *announced)
    return false;
  agree = ReadingsAgree(block.bytes, trial.bytes);
  block = std::move(trial);
  return true;
}

// A block the levels did not mend: its bits repaired where the damage is local. Not where the
// decision misses the data: the bits would then be wrong everywhere.
void RepairBits(std::span<const int32_t> pulses, const BlockShape& shape, const BitRule& rule,
                const DecodeRequest& request, std::optional<size_t> announced, BlockBytes& block,
                BlockEntry& entry) {
  if (shape.Found) {
    DecisionTally tally;
    for (size_t k = std::min<size_t>(shape.DataFirst, pulses.size()); k < pulses.size(); ++k)
      tally.Add(shape, pulses[k], rule.one_from, rule.ignore_at_or_below);
    if (DecisionMissesData(shape, tally)) return;
  }
  const std::vector<PulseRun> runs =
      request.samples
          ? BlockPulseRuns(*request.samples, entry.FirstSample, entry.LastSample, pulses)
          : std::vector<PulseRun>{};
  BitRepairResult result = RepairSpectrumBits({.Pulses = pulses,
                                               .Runs = runs,
                                               .Rule = rule,
                                               .Shape = shape.Found ? &shape : nullptr,
                                               .ByteStart = request.byte_start,
                                               .Kind = block.verdict.Kind,
                                               .Announced = announced});
  if (!result.Repaired) {
    entry.BitSureness = std::move(result.Sureness);
    return;
  }
  RepairedBlock* repaired = &*result.Repaired;
  block.bytes = std::move(repaired->Bytes);
  block.verdict = std::move(repaired->Verdict);
  block.family = &kSpectrumFamily;
  entry.RepairedBits = std::move(repaired->Changes);
}

// The length (flag to checksum) a sound header announces for the data block after it.
std::optional<size_t> AnnouncedLength(const BlockBytes& block) {
  if (block.verdict.Kind != SpectrumKind::Header || block.verdict.Check != BlockCheck::Ok)
    return std::nullopt;
  const std::optional<SpectrumHeader> header = ReadSpectrumHeader(block.bytes);
  if (!header) return std::nullopt;
  return size_t{header->data_length} + 2;
}

// The rule a block's bits are read with: the run's, or under own levels the block's own where
// its pulses show a pilot, a sync pulse and data.
BitRule BlockRule(const DecodeRequest& request, const BlockShape& shape) {
  BitRule rule = request.rule;
  if (!shape.Found) return rule;
  if (request.own_trigger) rule.one_from = shape.Decision;
  if (request.own_ignore) rule.ignore_at_or_below = shape.Ignore;
  return rule;
}

std::vector<BitRule> BlockRepairRules(const DecodeRequest& request, const BitRule& rule) {
  if (request.repair_rules.empty() || rule.one_from == request.rule.one_from)
    return request.repair_rules;
  std::vector<BitRule> rules;
  for (const auto& [trigger, ignore] : RepairLevels(rule.one_from, rule.ignore_at_or_below))
    rules.push_back({ignore, trigger});
  return rules;
}

// A stretch of a Spectrum run in which no block was found (no pilot, sync and flag byte: a voice,
// a block cut by the recording's start, a loader of its own): bytes read from it would be
// invented, so it becomes a recording entry, its pulses kept in its block file when asked for.
Status KeepAsRecording(const DecodeRequest& request, const BlockFolder* folder, BlockEntry& entry) {
  entry.MakeRecording();
  if (!folder || !request.samples || !request.keep_undecoded) return {};
  return folder->Write(entry.Key,
                       RecordingPulses(*request.samples, entry.FirstSample, entry.LastSample));
}

// The bytes of the blocks decoded in a run, by key.
class KeptBytes final : public BlockSource {
 public:
  void Keep(const std::string& key, const std::vector<uint8_t>& bytes) { bytes_[key] = bytes; }
  bool Exists(std::string_view key) const override { return bytes_.contains(std::string(key)); }
  Result<std::vector<uint8_t>> Read(std::string_view key) const override {
    const auto found = bytes_.find(std::string(key));
    if (found == bytes_.end()) return Error{"no bytes kept for " + std::string(key)};
    return found->second;
  }

 private:
  std::map<std::string, std::vector<uint8_t>> bytes_;
};

}  // namespace

Status DecodeBlocks(const Measurement& measurement, const DecodeRequest& request, BlockList& list,
                    const BlockFolder* folder, Warnings& warnings, const Progress& progress) {
  const TapeFamily* family = request.family;
  BitStream stream;
  BlockBytes block;
  int previous_offset = 0;
  std::optional<size_t> announced;  // by the header just decoded
  std::vector<size_t> joined;       // stretches that join the pause, once the loop is done
  // The Spectrum blocks' bytes, for the verdict once the list is whole (with or without files).
  KeptBytes judged_bytes;
  // A worn block's repairs may take a good part of a second: the blocks done are reported.
  ProgressSteps steps(progress, static_cast<int64_t>(measurement.BlockLastPulse.size()));
  for (size_t n = 0; n < measurement.BlockLastPulse.size(); ++n) {
    if (!steps.At(static_cast<int64_t>(n))) return Error{"cancelled", ErrorKind::Cancelled};
    const size_t position = measurement.BlockEntryPosition[n];
    BlockEntry* entry = list.At(position);
    if (!entry) continue;
    if (family->TagAtStart) entry->Family = family->Code;
    block.family = family;
    const bool spectrum_run = family == &kSpectrumFamily;
    // Only Spectrum ROM coding has the pilot, sync and two bit widths a shape reads.
    const bool shaped = spectrum_run && n < measurement.BlockShapes.size();
    const BlockShape shape = shaped ? measurement.BlockShapes[n] : BlockShape{};
    const BlockShape* judged = request.judge_decision ? &shape : nullptr;
    const BitRule rule = BlockRule(request, shape);
    const BlockOutcome outcome =
        BytesOfBlock(measurement, n, request, rule, judged, previous_offset, stream, block);
    // A Spectrum stretch with no block in it and too short for a recording is part of a pause.
    const bool joins = spectrum_run && outcome != BlockOutcome::Decoded &&
                       JoinsThePause(measurement, n, list, position);
    if (joins) {
      joined.push_back(position);
      continue;
    }
    // Too few bits for a byte after the previous block's offset: a stray burst, not a block.
    // It keeps its measuring texts; the blocks after it are still decoded.
    if (outcome == BlockOutcome::TooFewBits)
      warnings.push_back(entry->Key + ": only " + std::to_string(stream.size()) +
                         " bits, left undecoded");
    if (outcome != BlockOutcome::Decoded) {
      if (!spectrum_run) continue;
      if (Status kept = KeepAsRecording(request, folder, *entry); !kept) return kept;
      continue;
    }
    // A short pilot before the dropout can leave too little of it to show a Spectrum block.
    if (request.judge_decision && shape.PilotBroken && block.tested &&
        (block.verdict.Check == BlockCheck::Bad || block.verdict.Kind == SpectrumKind::Raw) &&
        ReadPastPilotDropout(measurement, n, request, rule, shape, announced, previous_offset,
                             stream, block, entry->ReadingsAgree))
      entry->RepairedWith = kPilotReadPastDropout;
    if (block.tested && block.verdict.Check == BlockCheck::Bad)
      Repair(measurement, n, request, BlockRepairRules(request, rule), judged, family,
             previous_offset, stream, block, entry->RepairedWith, entry->ReadingsAgree);
    // Only bits read as the Spectrum ROM codes them (one pulse a bit) are read again.
    if (request.repair_bits && family == &kSpectrumFamily && block.tested &&
        block.verdict.Check == BlockCheck::Bad && !block.suspect)
      RepairBits(BlockPulses(measurement, n), shape, rule, request, announced, block, *entry);
    // The pilot read past a dropout reads the data once, as the first reading would have: only
    // the retries at other levels and the bit repair read it again.
    entry->LaterTry =
        (!entry->RepairedWith.empty() && entry->RepairedWith != kPilotReadPastDropout) ||
        entry->RepairedBits.has_value();
    if (block.tested && block.verdict.Kind != SpectrumKind::Raw) announced = AnnouncedLength(block);

    family = block.family;
    if (spectrum_run && block.tested && block.verdict.Kind == SpectrumKind::Raw) {
      previous_offset = block.offset;
      if (JoinsThePause(measurement, n, list, position))
        joined.push_back(position);
      else if (Status kept = KeepAsRecording(request, folder, *entry); !kept)
        return kept;
      continue;
    }
    if (block.tested) {
      entry->Name = block.verdict.NameText;
      entry->Check = block.verdict.Check;
      entry->Suspect = block.suspect;
      if (block.suspect) entry->Doubt = kDecisionMissedData;
      if (request.samples && block.verdict.Kind != SpectrumKind::Raw)
        entry->Timings = MeasureBlockTimings(request.samples->Range, entry->FirstSample,
                                             entry->LastSample, request.samples->SignalFrom);
    }
    std::vector<uint8_t>& bytes = block.bytes;
    entry->ByteCount = static_cast<int64_t>(bytes.size());
    entry->LastByteBits = block.last_byte_bits;
    if (!family->TypeText.empty()) entry->FamilyType = std::string(family->TypeText);
    if (!family->NameText.empty()) entry->Name = std::string(family->NameText);
    if (family->ChangeNamedBytes) family->ChangeNamedBytes(bytes);
    if (family->CheckBytes) entry->Check = family->CheckBytes(bytes);
    entry->Family = family->Code;
    if (family->KeepsTimings && request.samples)
      entry->Timings = MeasureBlockTimings(request.samples->Range, entry->FirstSample,
                                           entry->LastSample, request.samples->SignalFrom);

    if (folder && bytes.size() >= 2) {
      if (Status written = folder->Write(entry->Key, bytes); !written) return written;
    }
    if (family == &kSpectrumFamily && bytes.size() >= 2) judged_bytes.Keep(entry->Key, bytes);
    previous_offset = block.offset;
  }
  JoinPauses(list, joined);
  JudgeSpectrumBlocks(list, judged_bytes);
  return {};
}

}  // namespace morvandell
