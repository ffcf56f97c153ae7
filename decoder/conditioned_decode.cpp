// Conditioned decoding of the failed stretches and the splicing of their blocks into the list.
#include "decoder/conditioned_decode.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "decoder/block_verdict.h"
#include "decoder/check_count.h"
#include "decoder/conditioning.h"
#include "decoder/cut_off_block.h"
#include "decoder/level_chooser.h"
#include "decoder/list_splice.h"
#include "decoder/silence_threshold.h"

namespace morvandell {
namespace {

// Entries [first, last] (1-based list positions) and the recording samples [begin, end) they
// came from.
struct Stretch {
  size_t first = 0;
  size_t last = 0;
  int64_t begin = 0;
  int64_t end = 0;
};

bool IsGood(const BlockEntry& entry) { return entry.IsData() && entry.Check == BlockCheck::Ok; }

// A stretch in which no block was found may be a voice, or a block the hiss hid.
bool IsRecording(const BlockEntry& entry) { return entry.IsData() && entry.Recording; }

// Every block checks out and every stretch of signal held one: no other copy can do better.
bool AllRead(const BlockList& list) {
  return CountChecks(list).Clean() && std::none_of(list.begin(), list.end(), IsRecording);
}

// The stretches between good blocks that hold a failed block; the whole list when no block is
// good, or under On.
std::vector<Stretch> StretchesToCondition(const BlockList& list, ConditionMode mode,
                                          std::pair<int64_t, int64_t> range) {
  const CheckCount count = CountChecks(list);
  if (mode == ConditionMode::On || count.ok == 0)
    return {{1, list.size(), range.first, range.second}};
  std::vector<Stretch> stretches;
  size_t position = 0;
  Stretch open{1, 0, range.first, 0};
  bool failed = false;
  for (const BlockEntry& entry : list) {
    ++position;
    if (IsGood(entry)) {
      open.last = position - 1;
      open.end = entry.FirstSample;
      if (failed && open.last >= open.first && open.end > open.begin) stretches.push_back(open);
      open = {position + 1, 0, entry.LastSample + 1, 0};
      failed = false;
    } else if (entry.Check == BlockCheck::Bad || IsRecording(entry)) {
      failed = true;
    }
  }
  open.last = list.size();
  open.end = range.second;
  if (failed && open.last >= open.first && open.end > open.begin) stretches.push_back(open);
  return stretches;
}

// A copy of the samples [begin, end) conditioned, as a recording of its own (with the spare last
// sample a whole-recording run leaves out).
// Empty when `progress` asked to stop.
SampleStore ConditionedStore(const SampleStore& store, int64_t begin, int64_t end,
                             const Progress& progress, double hiss_cut_hz) {
  SampleStore copy;
  copy.WaveData =
      ConditionedCopy(std::span<const uint8_t>(store.WaveData)
                          .subspan(static_cast<size_t>(begin), static_cast<size_t>(end - begin)),
                      progress, hiss_cut_hz);
  if (copy.WaveData.empty()) return copy;
  copy.WaveData.push_back(kSilenceLevel);
  copy.WorkingRate = store.WorkingRate;
  return copy;
}

struct StretchDecoding {
  BlockList list;
  std::string levels;                   // "trigger T, ignore I" of the copy
  const BlockFolder* folder = nullptr;  // where its block files are
  std::string copy_name;
  bool later_try = false;  // its blocks count as a later try of their samples
};

// The copies a stretch is decoded from, in turn while blocks still fail, and the name their
// blocks' RepairedWith gives them. Each copy is one more chance for a wrong block's checksum to
// hold: the first copy is the block's second reading, the narrower one its third, which counts
// as a later try and needs more than its checksum (decoder/block_verdict.h).
struct CopyKind {
  double hiss_cut_hz;
  const char* name;
  bool later_try;
};
constexpr CopyKind kCopyKinds[] = {{kHissCutHz, "conditioned copy", false},
                                   {kHeavyHissCutHz, "conditioned copy (3 kHz)", true}};

// Decodes a conditioned copy with the threshold and both levels chosen on it, bad blocks
// repaired. Empty when no levels can be chosen.
std::optional<StretchDecoding> DecodeCopy(const SampleStore& copy, DecoderSettings settings,
                                          const ConvertInputs& decoding,
                                          const BlockFolder& scratch) {
  ConvertInputs inputs = decoding;
  inputs.Selection = std::nullopt;
  inputs.Threshold = ChooseSilenceThreshold(copy.WaveData);
  inputs.Mode = ConvertMode::Decode;
  // One measuring serves the level tries and the decoding: the levels do not change it.
  MeasuredRun run = MeasureRun(copy, settings, inputs);
  const Result<TriggerLevels> levels = ChooseLevels(run, settings, inputs, {});
  if (!levels) return std::nullopt;
  inputs.TriggerLevel = levels.value().Slevel;
  settings.IgnoreLevel = levels.value().IgnoreLevel;
  inputs.RepairBadBlocks = true;
  StretchDecoding decoded;
  DecoderState state;
  if (!ConvertMeasured(std::move(run), decoded.list, scratch, settings, state, inputs)
           .BlockFileError)
    return std::nullopt;
  decoded.levels = "trigger " + std::to_string(inputs.TriggerLevel) + ", ignore " +
                   std::to_string(settings.IgnoreLevel);
  decoded.folder = &scratch;
  return decoded;
}

int HeldChecksums(const BlockList& list, const Stretch& stretch) {
  int held = 0;
  for (size_t p = stretch.first; p <= stretch.last; ++p)
    if (const BlockEntry* entry = list.At(p); entry && HeldChecksum(*entry)) ++held;
  return held;
}

// Whether the first decoding read a block over the same samples whose bytes the copy's reading
// agrees with outside a short stretch: then the copy only mended local damage.
bool AgreesWithFirstReading(const BlockEntry& copied, const std::vector<uint8_t>& bytes,
                            const BlockList& list, const Stretch& stretch,
                            const BlockFolder& folder) {
  for (size_t p = stretch.first; p <= stretch.last; ++p) {
    const BlockEntry* first = list.At(p);
    if (!first || !first->IsData() || first->Recording || first->LastSample < copied.FirstSample ||
        first->FirstSample > copied.LastSample || !folder.Exists(first->Key))
      continue;
    const Result<std::vector<uint8_t>> first_bytes = folder.Read(first->Key);
    if (first_bytes && ReadingsAgree(first_bytes.value(), bytes)) return true;
  }
  return false;
}

// The copy's entries as entries of the recording: samples shifted to the stretch, the source
// of the bytes named.
void AppendFromCopy(const StretchDecoding& decoded, const Stretch& stretch, const BlockList& list,
                    const BlockFolder& folder, std::vector<SplicedEntry>& out) {
  for (const BlockEntry& copied : decoded.list) {
    SplicedEntry spliced = WithBytes(copied, *decoded.folder);
    BlockEntry& entry = spliced.entry;
    ShiftToRecording(entry, stretch.begin);
    if (entry.IsData() && entry.Check != BlockCheck::None)
      entry.RepairedWith = decoded.copy_name + ", " +
                           (entry.RepairedWith.empty() ? decoded.levels : entry.RepairedWith);
    entry.LaterTry |= decoded.later_try && entry.Check != BlockCheck::None;
    if (entry.Check == BlockCheck::Ok)
      entry.ReadingsAgree |= AgreesWithFirstReading(entry, spliced.bytes, list, stretch, folder);
    out.push_back(std::move(spliced));
  }
}

}  // namespace

bool ParseConditionMode(const std::string& word, ConditionMode& mode) {
  if (word == "auto")
    mode = ConditionMode::Auto;
  else if (word == "off")
    mode = ConditionMode::Off;
  else if (word == "on")
    mode = ConditionMode::On;
  else
    return false;
  return true;
}

ConditioningOutcome ConditionBadStretches(const SampleStore& store, const DecoderSettings& settings,
                                          const ConvertInputs& decoding, ConditionMode mode,
                                          BlockList& list, const BlockFolder& folder,
                                          const Progress& progress) {
  ConditioningOutcome outcome;
  if (mode == ConditionMode::Off || settings.MeasureMethod != kSurfaces) return outcome;
  if (mode == ConditionMode::Auto) {
    // Nothing failed (but a block the recording's end cut off, which no copy mends) and every
    // stretch of signal held a block, or nothing but silence was found (a threshold above
    // every wave).
    const bool some_data = std::any_of(list.begin(), list.end(),
                                       [](const BlockEntry& entry) { return entry.IsData(); });
    const bool unread = std::any_of(list.begin(), list.end(), IsRecording);
    if ((CountMendableChecks(list, folder).Clean() && !unread) || !some_data) return outcome;
  }
  const std::vector<Stretch> stretches =
      StretchesToCondition(list, mode, DecodedRange(store, decoding));
  if (stretches.empty()) return outcome;
  // One folder for each kind of copy, so that a better first decoding keeps its files.
  std::vector<BlockFolder> scratch;
  for (size_t kind = 0; kind < std::size(kCopyKinds); ++kind) {
    Result<BlockFolder> folder = BlockFolder::Create();
    if (!folder) return outcome;
    scratch.push_back(std::move(folder).value());
  }

  // Each stretch's share of the progress is its share of the samples; the copy is most of it.
  int64_t total = 0;
  for (const Stretch& stretch : stretches)
    total += std::max<int64_t>(stretch.end - stretch.begin, 0);
  int64_t done = 0;
  const auto share = [&](int64_t samples) { return static_cast<double>(samples) / total; };
  std::vector<SplicedEntry> entries;
  size_t next = 1;  // the first list position not yet copied
  for (const Stretch& stretch : stretches) {
    if (stretch.end <= stretch.begin) continue;
    ++outcome.stretches_tried;
    const double from = share(done);
    done += stretch.end - stretch.begin;
    const double to = share(done);
    std::optional<StretchDecoding> decoded;
    for (size_t kind = 0; kind < std::size(kCopyKinds); ++kind) {
      const double part_from = from + (to - from) * static_cast<double>(kind) / 2;
      const double part_to = from + (to - from) * static_cast<double>(kind + 1) / 2;
      const double copied = part_from + (part_to - part_from) * 0.8;
      const SampleStore copy =
          ConditionedStore(store, stretch.begin, stretch.end, progress.Part(part_from, copied),
                           kCopyKinds[kind].hiss_cut_hz);
      if (copy.WaveData.empty() || !progress.Report(copied)) {
        outcome.stopped = true;
        return outcome;
      }
      std::optional<StretchDecoding> tried = DecodeCopy(copy, settings, decoding, scratch[kind]);
      if (!progress.Report(part_to)) {
        outcome.stopped = true;
        return outcome;
      }
      if (tried && (!decoded || CountChecks(tried->list).BetterThan(CountChecks(decoded->list)))) {
        tried->copy_name = kCopyKinds[kind].name;
        tried->later_try = kCopyKinds[kind].later_try;
        decoded = std::move(tried);
      }
      if (decoded && AllRead(decoded->list)) break;
    }
    if (!progress.Report(to)) {
      outcome.stopped = true;
      return outcome;
    }
    if (!decoded) continue;
    // Only more checksums that hold count: a failed block must not turn into a raw one that no
    // checksum judges, which would hide the failure. A copy's block doubted only for want of
    // the header before the stretch counts too: the list is judged again once it is spliced.
    if (mode == ConditionMode::Auto &&
        HeldChecksums(decoded->list, {1, decoded->list.size(), 0, 0}) <=
            HeldChecksums(list, stretch))
      continue;
    for (; next < stretch.first; ++next) entries.push_back(WithBytes(*list.At(next), folder));
    AppendFromCopy(*decoded, stretch, list, folder, entries);
    next = stretch.last + 1;
    ++outcome.stretches_replaced;
  }
  if (outcome.stretches_replaced == 0) return outcome;
  for (; next <= list.size(); ++next) entries.push_back(WithBytes(*list.At(next), folder));
  outcome.block_files = RewriteList(entries, list, folder);
  // The copies' blocks are later readings, judged beside the headers before them.
  if (outcome.block_files) JudgeSpectrumBlocks(list, folder);
  return outcome;
}

}  // namespace morvandell
