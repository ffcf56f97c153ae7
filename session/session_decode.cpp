// The session's decoding: the threshold and levels a request leaves open, per-block repair,
// the conditioning of failed stretches, the program decoders and the stereo choice by decoding.
// The window and morvandell-cli both decode through here, so both give the same list.
#include <algorithm>
#include <array>
#include <optional>

#include "audio/wav_reader.h"
#include "decoder/channel_by_decoding.h"
#include "decoder/check_count.h"
#include "decoder/cut_off_block.h"
#include "decoder/level_chooser.h"
#include "decoder/loud_silence_decode.h"
#include "decoder/silence_threshold.h"
#include "session/session.h"

namespace morvandell {
namespace {

// The selection Convert works on: the range, or the whole recording as "Select All." selects it
// for a decoder that reads selections only; empty: the run covers the whole recording.
std::optional<SampleSelection> SelectionFor(const std::optional<SampleRange>& range,
                                            bool selection_only, int64_t highest) {
  // Sample 0 has always meant "not set" at a selection's start: a range from 0 decodes from 1.
  if (range) return SampleSelection{std::max<int64_t>(range->First, 1), range->Last};
  if (!selection_only) return std::nullopt;
  return SampleSelection{1, std::max<int64_t>(highest - 1, 1)};
}

// Chooses the levels of a Surfaces run that the request leaves open, from the run's measuring.
Status ChooseRunLevels(const DecodeRequest& request, const MeasuredRun& run,
                       DecoderSettings& settings, ConvertInputs& decoding) {
  settings.IgnoreLevel = request.Ignore.value_or(0);
  decoding.TriggerLevel = request.Trigger.value_or(0);
  if (request.Trigger && request.Ignore) return {};
  if (run.Pulses.PulseList.empty() && !request.Trigger)
    return Error{"cannot choose a trigger level: no pulse reaches the threshold " +
                 std::to_string(decoding.Threshold) + " (a lower threshold may find some)"};
  const Result<TriggerLevels> levels = ChooseLevels(
      run, settings, decoding, {.Trigger = !request.Trigger, .Ignore = !request.Ignore});
  if (!levels) return request.Trigger ? Status{} : Status{levels.error()};
  if (!request.Trigger) decoding.TriggerLevel = levels.value().Slevel;
  if (!request.Ignore) settings.IgnoreLevel = levels.value().IgnoreLevel;
  return {};
}

// The silences whose sound stands above the noise floor, decoded on their own. Only under a
// threshold the program chose: one the user set says where silence is.
void ReadLoudSilences(const SampleStore& store, const DecoderSettings& settings,
                      const ConvertInputs& inputs, BlockList& list, const BlockFolder& folder,
                      DecodeReport& report) {
  LoudSilenceOutcome outcome = DecodeLoudSilences(store, settings, inputs, list, folder);
  for (std::string& warning : outcome.warnings) report.Warnings.push_back(std::move(warning));
  report.UnreadSounds = outcome.unread;
  report.BlockFiles = outcome.block_files;
}

void TakeOutput(ConvertOutput& output, DecodeReport& report) {
  report.PulseList = std::move(output.PulseList);
  report.ChartRedrawn = output.ChartRedrawn;
  report.ChartMax = output.ChartMax;
  for (std::string& warning : output.Warnings) report.Warnings.push_back(std::move(warning));
  report.BlockFiles = output.BlockFileError;
}

}  // namespace

int32_t ChosenThreshold(const DecodeRequest& request, std::span<const uint8_t> samples) {
  // A program decoder reads the whole tape as one: its threshold is taken over all of it.
  return request.Program ? ChooseThresholdOverRest(samples) : ChooseSilenceThreshold(samples);
}

namespace {

Error Cancelled() { return Error{"cancelled", ErrorKind::Cancelled}; }

bool IsCancelled(const Result<DecodeReport>& report) {
  return !report && report.error().kind == ErrorKind::Cancelled;
}

// The shares of a decoding's progress: the measuring, then the decoding with its repairs, then
// the conditioning of the failed stretches.
constexpr double kMeasured = 0.2;
constexpr double kDecoded = 0.4;

bool JudgedByChecksums(const DecodeRequest& request) {
  return request.Mode == ConvertMode::Decode && !request.Program && request.Family &&
         request.Family->Code == FamilyCode::Spectrum;
}

}  // namespace

Result<DecodeReport> Session::DecodeInto(const DecodeRequest& request, BlockList& list,
                                         const BlockFolder& folder, const Progress& progress) {
  DecodeReport report;
  report.Changed = {.Blocks = true, .Levels = true};
  report.Threshold =
      request.Threshold ? *request.Threshold : ChosenThreshold(request, store_.WaveData);
  // A measuring run ignores the family; a program decoder always reads a selection.
  const bool selection_only =
      request.Program || (request.Mode == ConvertMode::Decode && request.Family &&
                          request.Family->Code != FamilyCode::Spectrum);
  const std::optional<SampleSelection> selection =
      SelectionFor(request.Range, selection_only, store_.HighestIndex());
  if (request.Program) {
    // A program decoder always works on a selection; it fails only on its block file.
    report.BlockFiles = request.Program->Decode(store_, *selection, report.Threshold, list, folder);
    report.Changed.Levels = false;
    if (!progress.Report(1)) return Cancelled();
    return report;
  }
  ConvertInputs inputs{.Mode = request.Mode,
                       .TriggerLevel = request.Trigger.value_or(0),
                       .Threshold = report.Threshold,
                       .Selection = selection,
                       .Family = request.Family ? request.Family->Code : FamilyCode::Spectrum,
                       .KeepUndecoded = request.KeepUndecoded};
  if (request.Mode == ConvertMode::MeasureOnly) {
    ConvertOutput measured = Convert(store_, list, folder, settings_, state_, inputs);
    if (!progress.Report(1)) return Cancelled();
    TakeOutput(measured, report);
    return report;
  }

  DecoderSettings settings = settings_;
  const ConditionMode condition =
      inputs.Family == FamilyCode::Spectrum ? request.Condition : ConditionMode::Off;
  // Levels left open may also be read from each block's own pulses.
  inputs.OwnBlockTrigger = !request.Trigger;
  inputs.OwnBlockIgnore = !request.Ignore;
  // One measuring serves the level tries and the decoding: the levels do not change it.
  MeasuredRun run = MeasureRun(store_, settings, inputs, std::move(pulses_));
  if (!progress.Report(kMeasured)) {
    pulses_ = std::move(run.Pulses.PulseList);
    return Cancelled();
  }
  // When no levels fit the whole recording, the blocks may still show their own (a tape of
  // mostly uniform data has no second band), or a conditioned copy may decode.
  const auto decode_conditioned = [&](const Status& chosen, double from) -> Result<DecodeReport> {
    if (condition == ConditionMode::Off) return chosen.error();
    const ConditioningOutcome conditioned = ConditionBadStretches(
        store_, settings, inputs, ConditionMode::On, list, folder, progress.Part(from, 1));
    if (conditioned.stopped) return Cancelled();
    if (CountChecks(list).ok == 0) return chosen.error();
    report.BlockFiles = conditioned.block_files;
    if (report.BlockFiles && !request.Threshold)
      ReadLoudSilences(store_, settings, inputs, list, folder, report);
    return report;
  };
  Status chosen;
  if (settings.MeasureMethod == kSurfaces) {
    chosen = ChooseRunLevels(request, run, settings, inputs);
    if (!chosen && !inputs.OwnBlockTrigger) {
      pulses_ = std::move(run.Pulses.PulseList);
      return decode_conditioned(chosen, kMeasured);
    }
    if (chosen) {
      report.Trigger = inputs.TriggerLevel;
      report.Ignore = settings.IgnoreLevel;
      report.LevelsChosen = !request.Trigger || !request.Ignore;
      settings_.IgnoreLevel = settings.IgnoreLevel;
    }
  }
  inputs.RepairBadBlocks = true;
  ConvertOutput decoded = ConvertMeasured(std::move(run), list, folder, settings, state_, inputs,
                                          progress.Part(kMeasured, kDecoded));
  pulses_ = std::move(decoded.PulseList);
  const bool stopped =
      !decoded.BlockFileError && decoded.BlockFileError.error().kind == ErrorKind::Cancelled;
  if (stopped || !progress.Report(kDecoded)) return Cancelled();
  TakeOutput(decoded, report);
  if (!chosen && CountChecks(list).ok == 0) return decode_conditioned(chosen, kDecoded);
  if (!report.BlockFiles) return report;
  const ConditioningOutcome conditioned = ConditionBadStretches(
      store_, settings, inputs, condition, list, folder, progress.Part(kDecoded, 1));
  if (conditioned.stopped) return Cancelled();
  report.BlockFiles = conditioned.block_files;
  if (report.BlockFiles && !request.Threshold)
    ReadLoudSilences(store_, settings, inputs, list, folder, report);
  return report;
}

Result<DecodeReport> Session::DecodeChoosingChannel(const DecodeRequest& request,
                                                    const Progress& progress) {
  // One decoding per channel tried, by ChannelChoice: the first into the session's own list and
  // folder, the others into folders of their own until one of them wins.
  struct Tried {
    BlockList list;
    std::optional<BlockFolder> folder;
    std::optional<Result<DecodeReport>> report;
  };
  std::array<Tried, 4> tries;
  // Each channel tried (at most three) takes a third of the progress.
  int count = 0;
  const auto decode = [&](const SampleStore&, ChannelChoice channel) -> std::optional<CheckCount> {
    Tried& tried = tries[static_cast<size_t>(channel)];
    const Progress part = progress.Part(count / 3.0, (count + 1) / 3.0);
    if (count++ == 0) {
      tried.report.emplace(DecodeInto(request, list_, *folder_, part));
      if (IsCancelled(*tried.report)) return std::nullopt;
      return tried.report->ok() ? CountMendableChecks(list_, *folder_) : CheckCount{};
    }
    Result<BlockFolder> folder = BlockFolder::Create();
    if (!folder) {
      tried.report.emplace(folder.error());
      return CheckCount{};
    }
    tried.folder.emplace(std::move(folder).value());
    tried.report.emplace(DecodeInto(request, tried.list, *tried.folder, part));
    if (IsCancelled(*tried.report)) return std::nullopt;
    // A block the recording's end cut off fails in every channel: it asks for no other.
    return tried.report->ok() ? CountMendableChecks(tried.list, *tried.folder) : CheckCount{};
  };
  const ChannelChoice stronger =
      store_.Info.ChannelText == "stereo (right)" ? ChannelChoice::Right : ChannelChoice::Left;
  const ChosenChannel chosen = ChooseChannelByDecoding(path_, store_, buffers_, decode);
  if (chosen.stopped) {
    // The samples shown go back to the channel loaded before.
    if (chosen.channel != stronger) {
      buffers_.kept = std::move(store_.WaveData);
      if (const Status loaded = LoadSamples(path_, store_, buffers_, channel_); !loaded)
        return loaded.error();
    }
    return Cancelled();
  }
  Tried& best = tries[static_cast<size_t>(chosen.channel)];
  if (chosen.channel != stronger) {
    list_ = std::move(best.list);
    folder_ = std::move(best.folder);
  }
  // The samples shown are those of the channel decoded.
  if (LoadedChannelName(store_.Info) != chosen.name) {
    buffers_.kept = std::move(store_.WaveData);
    if (const Status loaded = LoadSamples(path_, store_, buffers_, chosen.channel); !loaded)
      return loaded.error();
  }
  Result<DecodeReport> report = std::move(*best.report);
  if (report) {
    report.value().Channel = chosen.name;
    report.value().Changed.Samples = chosen.channel != stronger;
  }
  return report;
}

Result<DecodeReport> Session::Decode(const DecodeRequest& request, const Progress& progress) {
  stepOpen_ = false;
  if (store_.IsEmpty()) return Error{"no recording is loaded"};
  if (request.Range && request.Range->Last > store_.HighestIndex())
    return Error{"the range ends at " + std::to_string(request.Range->Last) +
                 ", beyond the last sample " + std::to_string(store_.HighestIndex())};
  if (!request.Program && !request.Family) return Error{"no decoder was named"};
  if (const Status opened = OpenBlockFolder(); !opened) return opened.error();
  // What a stopped decoding puts back; nothing is kept when no one can stop it.
  struct Before {
    BlockSnapshot blocks;
    DecoderSettings settings;
    DecoderState state;
    bool blocksUnsaved;
  };
  std::optional<Before> before;
  if (progress.Listened()) before = Before{SnapshotBlocks(), settings_, state_, blocksUnsaved_};
  blocksUnsaved_ = false;
  // Another channel is loaded from the file: only while the samples are still the file's.
  const bool samples_from_file = !samplesUnsaved_ && !undo_.CanUndo() && !undo_.CanRedo();
  Result<DecodeReport> report = Error{""};
  if (request.ChannelByDecoding && JudgedByChecksums(request) && store_.Info.Channels == 2 &&
      channel_ == ChannelChoice::Stronger && samples_from_file && !IsRawFileName(path_)) {
    report = DecodeChoosingChannel(request, progress);
  } else {
    report = DecodeInto(request, list_, *folder_, progress);
    if (report) report.value().Channel = LoadedChannelName(store_.Info);
  }
  if (IsCancelled(report) && before) {
    RestoreBlocks(before->blocks);
    settings_ = before->settings;
    state_ = before->state;
    blocksUnsaved_ = before->blocksUnsaved;
  }
  return report;
}

}  // namespace morvandell
