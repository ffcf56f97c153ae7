// The Convert driver: working range, measuring phase, level chart data, decoding phase.
#include "decoder/convert.h"

#include <algorithm>
#include <climits>

#include "decoder/decode_blocks.h"
#include "decoder/measure_pulses.h"
#include "decoder/tape_families.h"

namespace morvandell {
namespace {

constexpr int32_t kLevelTriggerOneFrom = 4;  // samples in a run that make a 1 bit
constexpr int32_t kRmsOneFrom = 120;         // height of a fall that makes a 1 bit

// The samples a run works on. The whole recording leaves out its last sample and a selection
// its end sample, as the working copy always ended with a silent element in their place.
bool WorkingRange(const SampleStore& store, const std::optional<SampleSelection>& selection,
                  MeasureRange& range) {
  // Signed so that an empty store gives size - 1 = -1, which the max turns into a length of 0
  // instead of wrapping to a huge size_t.
  const auto size = static_cast<int64_t>(store.WaveData.size());
  if (!selection) {
    range = {store.WaveData.data(), static_cast<size_t>(std::max<int64_t>(size - 1, 0)), 0};
    return true;
  }
  if (!selection->Start || !selection->End) return false;
  // Both ends are clamped into 0..size before use. A selection that comes out reversed is refused,
  // and equal ends give an empty range. The range's third field records `first`, the offset of the
  // range in the store.
  const int64_t first = std::clamp<int64_t>(*selection->Start, 0, size);
  const int64_t end = std::clamp<int64_t>(*selection->End, 0, size);
  if (end < first) return false;
  range = {store.WaveData.data() + first, static_cast<size_t>(end - first), first};
  return true;
}

// Level trigger and RMS ignore no pulse (INT32_MIN as the ignore level keeps every value) and read
// a 1 from fixed lengths or heights. Only Surfaces uses the user's ignore level and the trigger
// passed in.
BitRule RuleOf(const DecoderSettings& settings, int32_t slevel) {
  switch (settings.MeasureMethod) {
    case kLevelTrigger:
      return {INT32_MIN, kLevelTriggerOneFrom};
    case kRmsValue:
      return {INT32_MIN, kRmsOneFrom};
    default:
      return {settings.IgnoreLevel, slevel};
  }
}

// RepairLevels yields (trigger, ignore) pairs, and here they are stored in BitRule's {ignore,
// one_from} order. The rules stay empty unless repair is asked for under Surfaces.
std::vector<BitRule> RepairRules(const DecoderSettings& settings, const ConvertInputs& inputs) {
  std::vector<BitRule> rules;
  if (!inputs.RepairBadBlocks || settings.MeasureMethod != kSurfaces) return rules;
  for (const auto& [trigger, ignore] : RepairLevels(inputs.TriggerLevel, settings.IgnoreLevel))
    rules.push_back({ignore, trigger});
  return rules;
}

DecodeRequest RequestOf(const TapeFamily& family, const DecoderSettings& settings,
                        const ConvertInputs& inputs) {
  const bool surfaces = settings.MeasureMethod == kSurfaces;
  return {.family = &family,
          .rule = RuleOf(settings, inputs.TriggerLevel),
          .byte_start = std::clamp(settings.ByteStart, 0, 7),
          .whole_recording = !inputs.Selection.has_value(),
          .repair_rules = RepairRules(settings, inputs),
          .repair_bits = inputs.RepairBadBlocks,
          .judge_decision = surfaces || settings.MeasureMethod == kLevelTrigger,
          .own_trigger = surfaces && inputs.OwnBlockTrigger,
          .own_ignore = surfaces && inputs.OwnBlockIgnore,
          .keep_undecoded = inputs.KeepUndecoded};
}

}  // namespace

// Uses integer tenths. Example: trigger 100, ignore 20 gives (90,20), (110,20), (100,10), (100,0).
// Any try equal to the original pair or to an earlier try is dropped. A trigger under 10 has a
// tenth of 0, so its first two tries vanish, and an ignore of 0 removes the last two.
std::vector<std::pair<int32_t, int32_t>> RepairLevels(int32_t trigger, int32_t ignore) {
  const int32_t tenth = trigger / 10;
  std::vector<std::pair<int32_t, int32_t>> levels;
  const std::pair<int32_t, int32_t> tries[] = {
      {trigger - tenth, ignore}, {trigger + tenth, ignore}, {trigger, ignore / 2}, {trigger, 0}};
  for (const auto& levels_tried : tries)
    if (levels_tried != std::pair{trigger, ignore} &&
        std::find(levels.begin(), levels.end(), levels_tried) == levels.end())
      levels.push_back(levels_tried);
  return levels;
}

MeasuredRun MeasureRun(const SampleStore& store, const DecoderSettings& settings,
                       const ConvertInputs& inputs, std::vector<int32_t> pulse_storage) {
  MeasuredRun run;
  // The storage is moved in and then cleared, so its capacity is reused while no old pulse value
  // survives.
  run.Pulses.PulseList = std::move(pulse_storage);
  run.Pulses.PulseList.clear();
  MeasureRange range;
  if (!WorkingRange(store, inputs.Selection, range)) return run;
  run.InRange = true;
  Measurement& measurement = run.Pulses;
  const int32_t method = settings.MeasureMethod;
  // RMS measuring uses a silence threshold of 0. The other methods use the user's threshold, and
  // the same value is kept with the samples for later judging.
  const int32_t silent_below = method == kRmsValue ? 0 : inputs.Threshold;
  run.Samples = {range, silent_below};
  // The leading silence is measured first. Its length tells MeasureRuns where the runs begin.
  const size_t lead = MeasureLeadingSilence(range, silent_below, run.List);
  if (method == kRmsValue)
    MeasureFalls(range, measurement, run.List);
  else
    MeasureRuns(range, lead, silent_below, method, measurement, run.List);
  run.NothingFound = measurement.PulseMax == 0 && method == kSurfaces;
  if (method != kRmsValue && inputs.Mode == ConvertMode::Decode) ShapeBlocks(measurement);
  // When pulses were found but no block entry was made, one placeholder entry is appended over the
  // open samples. The whole pulse list then becomes that block, at list position 1, so the
  // decoding phase still has a block to read.
  if (!run.NothingFound && run.List.empty()) {
    run.List.Append(MakePlaceholderEntry(measurement.OpenFirstSample, measurement.OpenLastSample));
    measurement.BlockLastPulse = {static_cast<int32_t>(measurement.PulseList.size()) - 1};
    measurement.BlockEntryPosition = {1};
  }
  return run;
}

ConvertOutput Convert(const SampleStore& store, BlockList& list, const BlockFolder& folder,
                      const DecoderSettings& settings, DecoderState& state,
                      const ConvertInputs& inputs) {
  return ConvertMeasured(MeasureRun(store, settings, inputs), list, folder, settings, state,
                         inputs);
}

ConvertOutput ConvertMeasured(MeasuredRun run, BlockList& list, const BlockFolder& folder,
                              const DecoderSettings& settings, DecoderState& state,
                              const ConvertInputs& inputs, const Progress& progress) {
  ConvertOutput output;
  const bool selection = inputs.Selection.has_value();
  // Kept because PulseMax is zeroed below and must come back when Surfaces found nothing or when
  // the run worked on a selection.
  const int32_t remembered_max = state.PulseMax;
  list = std::move(run.List);
  state.PulseMax = 0;
  // Block files of an earlier run must not outlive the list that named them.
  if (const Status killed = folder.Kill_Tmp_files(); !killed)
    output.Warnings.push_back(killed.error().message);

  Measurement& measurement = run.Pulses;
  if (run.InRange) {
    // A Surfaces run that found no pulse keeps the previous maximum rather than 0.
    state.PulseMax = run.NothingFound ? remembered_max : measurement.PulseMax;
    if (!run.NothingFound) {
      const int32_t method = settings.MeasureMethod;
      output.ChartRedrawn = method == kSurfaces || method == kRmsValue;
      output.ChartMax = measurement.PulseMax;
      const bool decoding = inputs.Mode == ConvertMode::Decode;
      const TapeFamily* family = FindFamily(inputs.Family);
      if (decoding && !family)
        output.Warnings.push_back("no decoder for family " +
                                  std::to_string(static_cast<int32_t>(inputs.Family)));
      if (decoding && family) {
        DecodeRequest request = RequestOf(*family, settings, inputs);
        // The samples are handed on only when the decision is judged (Surfaces or Level trigger).
        // RepairBits, KeepAsRecording and the timings need them and skip their sample work without
        // them.
        if (request.judge_decision) request.samples = &run.Samples;
        output.BlockFileError =
            DecodeBlocks(measurement, request, list, &folder, output.Warnings, progress);
      }
    }
  }
  // A selection run never changes DecoderState::PulseMax, while ChartMax still holds this run's
  // maximum.
  if (selection) state.PulseMax = remembered_max;
  output.PulseList = std::move(measurement.PulseList);
  return output;
}

void DecodeWithoutFiles(const MeasuredRun& run, BlockList& list, const DecoderSettings& settings,
                        const ConvertInputs& inputs) {
  // A null folder means no block file is written, and the warnings are discarded. The list is a
  // copy, so `run` can serve further tries.
  list = run.List;
  const TapeFamily* family = FindFamily(inputs.Family);
  if (!run.InRange || run.NothingFound || !family) return;
  Warnings warnings;
  (void)DecodeBlocks(run.Pulses, RequestOf(*family, settings, inputs), list, nullptr, warnings);
}

bool Methode(DecoderSettings& settings, int32_t SetMethode) {
  // Only 0 (Surfaces) to 2 (RMS) are accepted.
  if (SetMethode < kSurfaces || SetMethode > kRmsValue) return false;
  settings.MeasureMethod = SetMethode;
  return true;
}

}  // namespace morvandell
