// One recording through the decoder, from its file to its block list and block files.
#include "cli/recording_decode.h"

#include <algorithm>
#include <array>

#include "audio/wav_reader.h"
#include "blocks/cdt_writer.h"
#include "blocks/tap_writer.h"
#include "blocks/tzx_writer.h"
#include "cli/commands.h"
#include "cli/interrupt.h"
#include "common/atomic_file.h"
#include "decoder/channel_by_decoding.h"
#include "decoder/check_count.h"
#include "decoder/conditioned_decode.h"
#include "decoder/convert.h"
#include "decoder/cut_off_block.h"
#include "decoder/level_chooser.h"
#include "decoder/silence_threshold.h"

namespace morvandell::cli {
namespace {

// The selection a run decodes: --range A:B, or the whole recording as "Select All." selects it
// when the family decodes selections only; empty: the run covers the whole recording.
Result<std::optional<SampleSelection>> SelectRange(const DecodeOptions& options,
                                                   bool selection_family,
                                                   const SampleStore& store) {
  const int64_t highest = store.HighestIndex();
  if (options.range) {
    const auto [first, last] = *options.range;
    if (last > highest)
      return Error{"--range ends at " + std::to_string(last) + ", beyond the last sample " +
                   std::to_string(highest)};
    // The window's selection never starts at sample 0 (there 0 means "not set"); a range from
    // 0 decodes what the window decodes.
    return std::optional<SampleSelection>({std::max<int64_t>(first, 1), last});
  }
  if (!selection_family) return std::optional<SampleSelection>();
  return std::optional<SampleSelection>({1, std::max<int64_t>(highest - 1, 1)});
}

// Chooses the levels of a Surfaces run that the options leave to auto, from the run's measuring.
Status ChooseRunLevels(const DecodeOptions& options, const MeasuredRun& run,
                       DecoderSettings& settings, ConvertInputs& decoding) {
  settings.IgnoreLevel = options.ignore.value_or(0);
  decoding.TriggerLevel = options.trigger.value_or(0);
  if (options.trigger && options.ignore) return {};
  if (run.Pulses.PulseList.empty() && !options.trigger)
    return Error{"cannot choose a trigger level: no pulse reaches the threshold " +
                 std::to_string(decoding.Threshold) + " (lower it with --threshold)"};
  const Result<TriggerLevels> levels = ChooseLevels(
      run, settings, decoding, {.Trigger = !options.trigger, .Ignore = !options.ignore});
  if (!levels) return options.trigger ? Status{} : Status{levels.error()};
  if (!options.trigger) decoding.TriggerLevel = levels.value().Slevel;
  if (!options.ignore) settings.IgnoreLevel = levels.value().IgnoreLevel;
  return {};
}

// Measures, chooses the levels left to auto, decodes with Convert, and decodes the failed
// stretches of a Spectrum run again from a conditioned copy. When no levels can be chosen on the
// recording, a conditioned copy may still decode. `pulses` is memory for the pulse list, given
// back when the decoding ends.
Status DecodeTape(const DecodeOptions& options, int32_t threshold, const TapeFamily& family,
                  const std::optional<SampleSelection>& selection, const SampleStore& store,
                  BlockList& list, const BlockFolder& folder, RunSummary& summary,
                  Status& block_files, std::vector<int32_t>& pulses) {
  DecoderSettings settings;
  settings.MeasureMethod = options.method;
  settings.ByteStart = options.byte_start;
  ConvertInputs decoding{.Mode = ConvertMode::Decode,
                         .TriggerLevel = 0,
                         .Threshold = threshold,
                         .Selection = selection,
                         .Family = family.Code,
                         .OwnBlockTrigger = !options.trigger,
                         .OwnBlockIgnore = !options.ignore};
  const ConditionMode condition =
      family.Code == FamilyCode::Spectrum ? options.condition : ConditionMode::Off;
  // One measuring serves the level tries and the decoding: the levels do not change it.
  MeasuredRun run = MeasureRun(store, settings, decoding, std::move(pulses));
  // When no levels fit the whole recording, the blocks may still show their own (a tape of
  // mostly uniform data has no second band): decoding goes on if some block decodes.
  const auto decode_conditioned = [&](const Status& chosen) {
    if (condition == ConditionMode::Off) return chosen;
    const ConditioningOutcome conditioned =
        ConditionBadStretches(store, settings, decoding, ConditionMode::On, list, folder);
    if (CountChecks(list).ok == 0) return chosen;
    block_files = conditioned.block_files;
    return Status{};
  };
  Status chosen;
  if (options.method == kSurfaces) {
    chosen = ChooseRunLevels(options, run, settings, decoding);
    if (!chosen && !decoding.OwnBlockTrigger) {
      pulses = std::move(run.Pulses.PulseList);
      return decode_conditioned(chosen);
    }
    if (chosen) {
      summary.trigger = decoding.TriggerLevel;
      summary.ignore = settings.IgnoreLevel;
    }
  }
  decoding.RepairBadBlocks = true;
  DecoderState state;
  ConvertOutput decoded = ConvertMeasured(std::move(run), list, folder, settings, state, decoding);
  for (std::string& warning : decoded.Warnings) summary.warnings.push_back(std::move(warning));
  block_files = decoded.BlockFileError;
  pulses = std::move(decoded.PulseList);
  if (!chosen && CountChecks(list).ok == 0) return decode_conditioned(chosen);
  if (!block_files) return {};
  block_files =
      ConditionBadStretches(store, settings, decoding, condition, list, folder).block_files;
  return {};
}

DecodedRecording Failed(DecodedRecording recording, int status, std::string error) {
  recording.status = status;
  recording.error = std::move(error);
  return recording;
}

// Decodes the loaded recording `store` into a list and block folder of its own.
DecodedRecording DecodeLoaded(const DecodeOptions& options, DecoderChoice decoder,
                              const std::string& input, const SampleStore& store,
                              std::vector<int32_t>& pulses) {
  DecodedRecording recording;
  recording.summary = {input, options.family, options.threshold.value_or(0), {}, {}, {}, {}};
  const int32_t threshold =
      options.threshold.value_or(decoder.program ? ChooseThresholdOverRest(store.WaveData)
                                                 : ChooseSilenceThreshold(store.WaveData));
  recording.summary.threshold = threshold;
  const bool selection_family = decoder.program || decoder.family->Code != FamilyCode::Spectrum;
  const Result<std::optional<SampleSelection>> selection =
      SelectRange(options, selection_family, store);
  if (!selection) return Failed(std::move(recording), kExitUsage, selection.error().message);

  Result<BlockFolder> folder = BlockFolder::Create();
  if (!folder) return Failed(std::move(recording), kExitWriteFailed, folder.error().message);
  recording.folder.emplace(std::move(folder.value()));
  // A forced exit on a second Ctrl+C must not leave the folder behind.
  recording.registration.emplace(recording.folder->Path(), true);
  // A program decoder always works on a selection: SelectRange gives one for it. It fails only
  // on its block file.
  if (decoder.program) {
    recording.block_files = decoder.program->Decode(store, *selection.value(), threshold,
                                                    recording.list, *recording.folder);
  } else if (const Status decoded = DecodeTape(
                 options, threshold, *decoder.family, selection.value(), store, recording.list,
                 *recording.folder, recording.summary, recording.block_files, pulses);
             !decoded) {
    return Failed(std::move(recording), kExitNoData, decoded.error().message);
  }
  return recording;
}

}  // namespace

DecodedRecording DecodeRecording(const DecodeOptions& options, DecoderChoice decoder,
                                 const std::string& input, DecodeBuffers& buffers) {
  // One decoding per channel tried, by ChannelChoice; a --range counts the samples of the
  // stronger channel's recording, which every channel shares. Only Spectrum blocks carry the
  // checksums that judge a channel: other decodings keep the stronger one, decoded once.
  const bool judged_by_checksums = !decoder.program && decoder.family->Code == FamilyCode::Spectrum;
  constexpr CheckCount kKeepThisChannel{.ok = 1, .bad = 0};
  std::array<std::optional<DecodedRecording>, 4> tries;
  const auto decode = [&](const SampleStore& store, ChannelChoice channel) {
    std::optional<DecodedRecording>& tried = tries[static_cast<size_t>(channel)];
    tried.reset();
    tried.emplace(DecodeLoaded(options, decoder, input, store, buffers.pulses));
    if (!judged_by_checksums) return kKeepThisChannel;
    // A block the recording's end cut off fails in every channel: it asks for no other.
    return tried->ok() ? CountMendableChecks(tried->list, *tried->folder) : CheckCount{};
  };
  SampleStore store;
  // The samples go back to the buffers however the decoding ends.
  struct GiveBack {
    SampleStore& store;
    LoadBuffers& load;
    ~GiveBack() {
      if (!store.IsEmpty()) load.kept = std::move(store.WaveData);
    }
  } give_back{store, buffers.load};
  const Result<ChosenChannel> chosen = LoadChannelByDecoding(input, store, buffers.load, decode);
  if (!chosen) {
    DecodedRecording recording;
    recording.summary = {input, options.family, options.threshold.value_or(0), {}, {}, {}, {}};
    return Failed(std::move(recording), kExitUnreadableInput, chosen.error().message);
  }
  DecodedRecording recording = std::move(*tries[static_cast<size_t>(chosen.value().channel)]);
  recording.summary.channel = chosen.value().name;
  return recording;
}

std::vector<const BlockEntry*> BlocksWithFiles(const BlockList& list, const BlockFolder& folder) {
  std::vector<const BlockEntry*> blocks;
  for (const BlockEntry& entry : list)
    if (entry.IsData() && folder.Exists(entry.Key)) blocks.push_back(&entry);
  return blocks;
}

Status WriteImage(ImageFormat format, const BlockList& list, const BlockFolder& folder,
                  const std::string& path, Warnings& warnings) {
  const Result<TapeImage> image = format == ImageFormat::Tap   ? Make_TAP(list, folder)
                                  : format == ImageFormat::Cdt ? Make_CDT(list, folder)
                                                               : Make_TZX(list, folder);
  if (!image) return image.error();
  if (const Status worth_saving = RefuseEmptyImage(image.value()); !worth_saving)
    return Error{path + " was not written. " + worth_saving.error().message};
  if (const Status written = WriteFileAtomically(path, image.value().bytes); !written)
    return written;
  for (const std::string& warning : image.value().warnings) warnings.push_back(warning);
  return {};
}

}  // namespace morvandell::cli
