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
#include "common/atomic_file.h"
#include "decoder/convert.h"
#include "decoder/level_chooser.h"
#include "decoder/silence_threshold.h"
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

// Measures, chooses the levels left to auto, and decodes with Convert.
Status DecodeTape(const DecodeOptions& options, int32_t threshold, const TapeFamily& family,
                  const std::optional<SampleSelection>& selection, const SampleStore& store,
                  BlockList& list, const BlockFolder& folder, RunSummary& summary) {
  DecoderSettings settings;
  settings.MeasureMethod = options.method;
  settings.ByteStart = options.byte_start;
  ConvertInputs decoding{.Mode = ConvertMode::Decode,
                         .TriggerLevel = 0,
                         .Threshold = threshold,
                         .Selection = selection,
                         .Family = family.Code};
  if (options.method == kSurfaces) {
    settings.IgnoreLevel = options.ignore.value_or(0);
    decoding.TriggerLevel = options.trigger.value_or(0);
    if (!options.trigger || !options.ignore) {
      const std::vector<int32_t> pulses = MeasurePulseValues(store, settings, decoding, folder);
      if (pulses.empty() && !options.trigger)
        return Error{"cannot choose a trigger level: no pulse reaches the threshold " +
                     std::to_string(threshold) + " (lower it with --threshold)"};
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
  decoding.RepairBadBlocks = true;
  DecoderState state;
  ConvertOutput decoded = Convert(store, list, folder, settings, state, decoding);
  for (std::string& warning : decoded.Warnings) summary.warnings.push_back(std::move(warning));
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

// Warns about every block whose checksum is wrong; whether there was one.
bool WarnOfBadBlocks(const BlockList& list) {
  bool some_bad = false;
  for (const BlockEntry& entry : list) {
    if (entry.Check != BlockCheck::Bad) continue;
    some_bad = true;
    std::fprintf(stderr, "morvandell-cli: warning: %s starting at %s: checksum BAD\n",
                 entry.Key.c_str(), StartTimeText(entry.FirstSample).c_str());
  }
  return some_bad;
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

  Result<BlockFolder> folder = BlockFolder::Create();
  if (!folder) return Fail(kExitWriteFailed, folder.error().message);
  BlockList list;
  const int32_t threshold = options.threshold.value_or(ChooseSilenceThreshold(store.WaveData));
  RunSummary summary{options.input, options.family, threshold, {}, {}, {}};
  // A program decoder always works on a selection: SelectRange gives one for it.
  const Status decoded =
      program ? program->Decode(store, *selection.value(), threshold, list, folder.value())
              : DecodeTape(options, threshold, *family, selection.value(), store, list,
                           folder.value(), summary);
  if (!decoded) return Fail(kExitNoData, decoded.error().message);

  if (options.json)
    PrintJson(list, summary, stdout);
  else
    PrintTable(list, stdout);
  for (const std::string& warning : summary.warnings)
    std::fprintf(stderr, "morvandell-cli: warning: %s\n", warning.c_str());
  const bool some_bad = WarnOfBadBlocks(list);

  const std::vector<const BlockEntry*> blocks = BlocksWithFiles(list, folder.value());
  if (blocks.empty()) return Fail(kExitNoData, "no data block was decoded");
  if (!options.blocks_dir.empty())
    if (const Status copied = CopyBlocks(blocks, folder.value(), options.blocks_dir); !copied)
      return Fail(kExitWriteFailed, copied.error().message);
  const int written = output_kind == OutputKind::None
                          ? kExitOk
                          : WriteOutput(options, output_kind, list, folder.value(), blocks);
  return written == kExitOk && some_bad ? kExitSomeBlockBad : written;
}

}  // namespace morvandell::cli
