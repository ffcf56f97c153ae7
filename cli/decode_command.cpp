// morvandell-cli decode: loads a recording as the window does, measures it, picks the trigger
// level, decodes, prints the block list and writes what is asked.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "audio/wav_reader.h"
#include "blocks/block_folder.h"
#include "blocks/tap_writer.h"
#include "blocks/tzx_writer.h"
#include "cli/block_list_output.h"
#include "cli/commands.h"
#include "cli/decode_options.h"
#include "cli/interrupt.h"
#include "common/atomic_file.h"
#include "decoder/convert.h"
#include "decoder/level_chooser.h"
#include "decoder/tape_families.h"

namespace morvandell::cli {
namespace {

enum class OutputKind { None, Tzx, Tap, SingleBlock, Unknown };

OutputKind OutputKindOf(const std::string& path) {
  if (path.empty()) return OutputKind::None;
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".tzx") return OutputKind::Tzx;
  if (extension == ".tap") return OutputKind::Tap;
  if (extension == ".p" || extension == ".bin") return OutputKind::SingleBlock;
  return OutputKind::Unknown;
}

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "morvandell-cli: %s\n", message.c_str());
  return status;
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "morvandell-cli: %s\n%s", message.c_str(), kDecodeUsage);
  return kExitUsage;
}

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

// Measures, chooses the levels left to auto, and decodes with Convert. A block file that could
// not be written goes to `block_files`: the list is still printed, but nothing may be written.
Status DecodeTape(const DecodeOptions& options, const TapeFamily& family,
                  const std::optional<SampleSelection>& selection, const SampleStore& store,
                  BlockList& list, const BlockFolder& folder, RunSummary& summary,
                  Status& block_files) {
  DecoderSettings settings;
  settings.MeasureMethod = options.method;
  settings.ByteStart = options.byte_start;
  ConvertInputs decoding{.Mode = ConvertMode::Decode,
                         .TriggerLevel = 0,
                         .Threshold = options.threshold,
                         .Selection = selection,
                         .Family = family.Code};
  if (options.method == kSurfaces) {
    settings.IgnoreLevel = options.ignore.value_or(0);
    decoding.TriggerLevel = options.trigger.value_or(0);
    if (!options.trigger || !options.ignore) {
      const std::vector<int32_t> pulses = MeasurePulseValues(store, settings, decoding, folder);
      if (pulses.empty() && !options.trigger)
        return Error{"cannot choose a trigger level: no pulse reaches the threshold " +
                     std::to_string(options.threshold) + " (lower it with --threshold)"};
      const Result<TriggerLevels> levels =
          ChooseLevels(pulses, store, settings, decoding,
                       {.Trigger = !options.trigger, .Ignore = !options.ignore}, folder);
      if (!levels) {
        if (!options.trigger) return levels.error();
      } else {
        if (!options.trigger) decoding.TriggerLevel = levels.value().Slevel;
        if (!options.ignore) settings.IgnoreLevel = levels.value().IgnoreLevel;
      }
    }
    summary.trigger = decoding.TriggerLevel;
    summary.ignore = settings.IgnoreLevel;
  }
  DecoderState state;
  ConvertOutput decoded = Convert(store, list, folder, settings, state, decoding);
  for (std::string& warning : decoded.Warnings) summary.warnings.push_back(std::move(warning));
  block_files = decoded.BlockFileError;
  return {};
}

std::vector<const BlockEntry*> BlocksWithFiles(const BlockList& list, const BlockFolder& folder) {
  std::vector<const BlockEntry*> blocks;
  for (const BlockEntry& entry : list)
    if (entry.IsData() && folder.Exists(entry.Key)) blocks.push_back(&entry);
  return blocks;
}

Status CopyBlocks(const std::vector<const BlockEntry*>& blocks, const BlockFolder& folder,
                  const std::string& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) return Error{"cannot make the folder " + dir + ": " + error.message()};
  for (const BlockEntry* entry : blocks) {
    const Result<std::vector<uint8_t>> bytes = folder.Read(entry->Key);
    if (!bytes) return bytes.error();
    const std::string target = (std::filesystem::path(dir) /
                                std::filesystem::path(folder.BlockFilePath(entry->Key)).filename())
                                   .string();
    if (const Status written = WriteFileAtomically(target, bytes.value()); !written) return written;
  }
  return {};
}

int WriteOutput(const DecodeOptions& options, OutputKind kind, const BlockList& list,
                const BlockFolder& folder, const std::vector<const BlockEntry*>& blocks) {
  if (kind == OutputKind::SingleBlock) {
    if (blocks.size() != 1)
      return Fail(kExitUsage, options.output + " holds a single block, but " +
                                  std::to_string(blocks.size()) +
                                  " were decoded: use a .tap or .tzx name, or --blocks DIR");
    const Result<std::vector<uint8_t>> bytes = folder.Read(blocks.front()->Key);
    if (!bytes) return Fail(kExitWriteFailed, bytes.error().message);
    if (const Status written = WriteFileAtomically(options.output, bytes.value()); !written)
      return Fail(kExitWriteFailed, written.error().message);
    return kExitOk;
  }
  const Result<TapeImage> image =
      kind == OutputKind::Tap ? Make_TAP(list, folder) : Make_TZX(list, folder);
  if (!image) return Fail(kExitWriteFailed, image.error().message);
  if (const Status written = WriteFileAtomically(options.output, image.value().bytes); !written)
    return Fail(kExitWriteFailed, written.error().message);
  for (const std::string& warning : image.value().warnings)
    std::fprintf(stderr, "morvandell-cli: warning: %s\n", warning.c_str());
  return kExitOk;
}

}  // namespace

int RunDecode(const std::vector<std::string>& args) {
  const Result<DecodeOptions> parsed = ParseDecodeOptions(args);
  if (!parsed) return UsageError(parsed.error().message);
  const DecodeOptions& options = parsed.value();
  if (options.help) {
    std::fputs(kDecodeUsage, stdout);
    return kExitOk;
  }
  const TapeFamily* family = FindFamilyByName(options.family);
  const ProgramDecoder* program = FindProgramDecoderByName(options.family);
  if (!family && !program) return UsageError("unknown or unavailable family " + options.family);
  const OutputKind output_kind = OutputKindOf(options.output);
  if (output_kind == OutputKind::Unknown)
    return UsageError("-o " + options.output + ": the name must end in .tzx, .tap, .p or .bin");

  SampleStore store;
  const Status loaded = LoadSamples(options.input, store);
  if (!loaded) return Fail(kExitUnreadableInput, loaded.error().message);
  const bool selection_family = program || family->Code != FamilyCode::Spectrum;
  const Result<std::optional<SampleSelection>> selection =
      SelectRange(options, selection_family, store);
  if (!selection) return UsageError(selection.error().message);

  BlockFolder::RemoveAbandoned();
  Result<BlockFolder> folder = BlockFolder::Create();
  if (!folder) return Fail(kExitWriteFailed, folder.error().message);
  // A signal removes the folder; declared after it, so it is unregistered before it is removed.
  const CleanupRegistration folder_cleanup(folder.value().Path(), true);
  BlockList list;
  RunSummary summary{options.input, options.family, options.threshold, {}, {}, {}};
  // A program decoder always works on a selection: SelectRange gives one for it. It fails only
  // on its block file.
  Status block_files;
  if (program) {
    block_files =
        program->Decode(store, *selection.value(), options.threshold, list, folder.value());
  } else if (const Status decoded = DecodeTape(options, *family, selection.value(), store, list,
                                               folder.value(), summary, block_files);
             !decoded) {
    return Fail(kExitNoData, decoded.error().message);
  }

  if (options.json)
    PrintJson(list, summary, stdout);
  else
    PrintTable(list, stdout);
  for (const std::string& warning : summary.warnings)
    std::fprintf(stderr, "morvandell-cli: warning: %s\n", warning.c_str());
  if (!block_files)
    return Fail(kExitWriteFailed, block_files.error().message + " (nothing was written)");

  const std::vector<const BlockEntry*> blocks = BlocksWithFiles(list, folder.value());
  if (blocks.empty()) return Fail(kExitNoData, "no data block was decoded");
  // Writing is not cut short by a signal: it would leave a temporary file beside the target.
  const InterruptDeferral finish_writing;
  if (!options.blocks_dir.empty())
    if (const Status copied = CopyBlocks(blocks, folder.value(), options.blocks_dir); !copied)
      return Fail(kExitWriteFailed, copied.error().message);
  if (output_kind == OutputKind::None) return kExitOk;
  return WriteOutput(options, output_kind, list, folder.value(), blocks);
}

}  // namespace morvandell::cli
