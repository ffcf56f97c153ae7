// The loud silences decoded on their own and spliced into the list.
#include "decoder/loud_silence_decode.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "decoder/block_verdict.h"
#include "decoder/level_chooser.h"
#include "decoder/list_splice.h"
#include "decoder/loud_silences.h"
#include "decoder/measure_pulses.h"
#include "decoder/recording_pulses.h"
#include "decoder/silence_threshold.h"

namespace morvandell {
namespace {

// What replaces one silence: its entries with their bytes, and which of them are unread sound.
struct Replacement {
  std::vector<SplicedEntry> entries;
  std::vector<bool> unread;
};

// The samples [begin, end) as a recording of their own (with the spare last sample a
// whole-recording run leaves out).
SampleStore CopyOfStretch(const SampleStore& store, const SilenceStretch& silence) {
  SampleStore copy;
  const auto first = store.WaveData.begin() + static_cast<ptrdiff_t>(silence.Begin);
  copy.WaveData.assign(first, first + static_cast<ptrdiff_t>(silence.End - silence.Begin));
  copy.WaveData.push_back(kSilenceLevel);
  copy.WorkingRate = store.WorkingRate;
  return copy;
}

// A silence decoded on its own: its list, which of its entries (by list position) show a
// pilot and a sync pulse, and the samples measured.
struct OwnDecoding {
  BlockList list;
  std::vector<bool> shaped;
  MeasuredSamples samples;
};

// The copy decoded as the session decodes a recording whose threshold and levels are left
// open; its block files go to `scratch`.
Result<OwnDecoding> DecodeOnItsOwn(const SampleStore& copy, DecoderSettings settings,
                                   const ConvertInputs& decoding, const BlockFolder& scratch) {
  const auto samples = static_cast<int64_t>(copy.WaveData.size()) - 1;
  ConvertInputs inputs = decoding;
  // A run on a selection decodes all of the copy as a selection, the run's way of testing
  // blocks included.
  if (decoding.Selection) inputs.Selection = SampleSelection{0, samples};
  inputs.Mode = ConvertMode::Decode;
  inputs.Threshold = ChooseSilenceThreshold(
      std::span<const uint8_t>(copy.WaveData).first(static_cast<size_t>(samples)));
  inputs.TriggerLevel = 0;
  settings.IgnoreLevel = 0;
  inputs.OwnBlockTrigger = true;
  inputs.OwnBlockIgnore = true;
  inputs.RepairBadBlocks = true;
  MeasuredRun run = MeasureRun(copy, settings, inputs);
  if (settings.MeasureMethod == kSurfaces && !run.NothingFound)
    if (const Result<TriggerLevels> levels = ChooseLevels(run, settings, inputs, {}); levels) {
      inputs.TriggerLevel = levels.value().Slevel;
      settings.IgnoreLevel = levels.value().IgnoreLevel;
    }
  OwnDecoding own;
  own.samples = run.Samples;
  own.shaped.assign(run.List.size() + 1, false);
  const Measurement& measured = run.Pulses;
  for (size_t n = 0; n < measured.BlockShapes.size() && n < measured.BlockEntryPosition.size(); ++n)
    if (measured.BlockEntryPosition[n] < own.shaped.size())
      own.shaped[measured.BlockEntryPosition[n]] = measured.BlockShapes[n].Found;
  DecoderState state;
  const ConvertOutput output =
      ConvertMeasured(std::move(run), own.list, scratch, settings, state, inputs);
  if (!output.BlockFileError) return output.BlockFileError.error();
  return own;
}

bool IsDecoded(const BlockEntry& entry) {
  return entry.IsData() && !entry.Recording && entry.ByteCount.has_value();
}

// Sound in which no block was found is a recording entry, whatever the family left of it.
void KeepAsSound(BlockEntry& entry) { entry.MakeRecording(); }

// Whether the entry next to 1-based `position`, before it (`step` -1) or after it (+1), is a
// data entry.
bool BesideBlock(const BlockList& list, size_t position, int step) {
  const BlockEntry* next = list.At(static_cast<size_t>(static_cast<ptrdiff_t>(position) + step));
  return next && next->IsData();
}

}  // namespace

LoudSilenceOutcome DecodeLoudSilences(const SampleStore& store, const DecoderSettings& settings,
                                      const ConvertInputs& decoding, BlockList& list,
                                      const BlockFolder& folder) {
  LoudSilenceOutcome outcome;
  if (decoding.Mode != ConvertMode::Decode) return outcome;
  const std::vector<SilenceStretch> loud = SilencesAboveNoiseFloor(
      store.WaveData, SilenceStretches(list, DecodedRange(store, decoding)));
  if (loud.empty()) return outcome;
  Result<BlockFolder> scratch = BlockFolder::Create();
  if (!scratch) {
    outcome.block_files = scratch.error();
    return outcome;
  }

  std::vector<std::optional<Replacement>> replacements(list.size() + 1);
  for (const SilenceStretch& silence : loud) {
    const SampleStore copy = CopyOfStretch(store, silence);
    Result<OwnDecoding> decoded = DecodeOnItsOwn(copy, settings, decoding, scratch.value());
    if (!decoded) {
      outcome.block_files = decoded.error();
      return outcome;
    }
    const OwnDecoding& own = decoded.value();
    const auto last = silence.End - silence.Begin - 1;
    // Sound that runs into the block beside the silence is that block's, not a stretch of its
    // own.
    const bool block_before = BesideBlock(list, silence.Position, -1);
    const bool block_after = BesideBlock(list, silence.Position, +1);
    const auto fringe = [&](const BlockEntry& entry) {
      return (block_before && entry.FirstSample <= static_cast<int64_t>(kLongestGapInBlock)) ||
             (block_after && entry.LastSample >= last - static_cast<int64_t>(kLongestGapInBlock));
    };
    // A Spectrum block is the tape's when its checksum holds or its pulses show a pilot and a
    // sync: a tone or a burst of noise read as bytes gives a BAD block of neither. Other
    // families' blocks are judged by their decoding alone.
    const auto tape = [&](size_t position) {
      const BlockEntry& entry = *own.list.At(position);
      return IsDecoded(entry) && (entry.Check == BlockCheck::Ok || own.shaped[position] ||
                                  decoding.Family != FamilyCode::Spectrum);
    };
    bool any_tape = false;
    for (size_t position = 1; position <= own.list.size(); ++position)
      any_tape = any_tape || tape(position);
    const bool any_sound = std::any_of(own.list.begin(), own.list.end(),
                                       [](const BlockEntry& entry) { return entry.IsData(); });
    Replacement replacement;
    if (!any_sound) {
      // Sound above the floor, but none of it over its own threshold.
      BlockEntry entry = MakeDataEntry("DTA", decoding.Family);
      entry.FirstSample = silence.Begin;
      entry.LastSample = silence.End - 1;
      KeepAsSound(entry);
      replacement.entries.push_back({std::move(entry), {}});
      replacement.unread.push_back(true);
    } else {
      bool unread_sound = false;
      for (size_t position = 1; position <= own.list.size(); ++position) {
        const BlockEntry& entry = *own.list.At(position);
        SplicedEntry spliced = WithBytes(entry, scratch.value());
        const bool unread = entry.IsData() && !tape(position);
        if (unread && !entry.Recording) {
          // Bytes read from sound that is no tape's would be invented: its pulses are kept.
          KeepAsSound(spliced.entry);
          spliced.bytes = decoding.KeepUndecoded
                              ? RecordingPulses(own.samples, entry.FirstSample, entry.LastSample)
                              : std::vector<uint8_t>{};
        }
        const bool counted = unread && !fringe(entry);
        unread_sound = unread_sound || counted;
        ShiftToRecording(spliced.entry, silence.Begin);
        replacement.entries.push_back(std::move(spliced));
        replacement.unread.push_back(counted);
      }
      // Only the fringe of the blocks beside it: the silence stays.
      if (!any_tape && !unread_sound) continue;
    }
    replacements[silence.Position] = std::move(replacement);
    ++outcome.silences_replaced;
  }
  if (outcome.silences_replaced == 0) return outcome;

  std::vector<SplicedEntry> entries;
  std::vector<size_t> unread_at;  // indices into `entries`
  for (size_t position = 1; position <= list.size(); ++position) {
    std::optional<Replacement>& replacement = replacements[position];
    if (!replacement) {
      entries.push_back(WithBytes(*list.At(position), folder));
      continue;
    }
    for (size_t k = 0; k < replacement->entries.size(); ++k) {
      if (replacement->unread[k]) unread_at.push_back(entries.size());
      entries.push_back(std::move(replacement->entries[k]));
    }
  }
  outcome.block_files = RewriteList(entries, list, folder);
  // The blocks found are judged beside the headers before them, like every other reading.
  if (outcome.block_files) JudgeSpectrumBlocks(list, folder);
  for (const size_t index : unread_at) {
    const BlockEntry& entry = *list.At(index + 1);
    ++outcome.unread;
    outcome.warnings.push_back(entry.Key + " (samples " + std::to_string(entry.FirstSample) +
                               " to " + std::to_string(entry.LastSample) +
                               "): sound well above the noise floor under the silence "
                               "threshold, and no block was found in it");
  }
  return outcome;
}

}  // namespace morvandell
