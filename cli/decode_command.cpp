// morvandell-cli decode: loads a recording as the window does, measures it, picks the trigger
// level, decodes, prints the block list and writes what is asked.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "audio/wav_reader.h"
#include "blocks/block_folder.h"
#include "blocks/tap_writer.h"
#include "blocks/tzx_writer.h"
#include "cli/block_list_output.h"
#include "cli/commands.h"
#include "cli/decode_options.h"
#include "common/atomic_file.h"
#include "decoder/convert.h"
#include "decoder/convert_zx81.h"
#include "decoder/convert_zx812.h"
#include "decoder/tape_families.h"
#include "decoder/trigger_level.h"

namespace morvandell::cli {
namespace {

// Program decoders that work outside Convert, by --family name.
using ProgramDecoder = Status (*)(const SampleStore&, int64_t, BlockList&, const BlockFolder&);
struct ProgramFamily {
  std::string_view name;
  ProgramDecoder decode;
};
constexpr ProgramFamily kProgramFamilies[] = {
    {"zx81", ConvertZX81},
    {"zx81-pause", ConvertZX812},
};

const ProgramFamily* FindProgramFamily(std::string_view name) {
  for (const ProgramFamily& family : kProgramFamilies)
    if (family.name == name) return &family;
  return nullptr;
}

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

// Sets the selection a run decodes: --range A:B, or the whole recording as "Select All." sets
// it when the family decodes selections only. Returns whether the run works on a selection.
Result<bool> SelectRange(const DecodeOptions& options, bool selection_family, SampleStore& store) {
  const int64_t highest = store.HighestIndex();
  if (options.range) {
    const auto [first, last] = *options.range;
    if (last > highest)
      return Error{"--range ends at " + std::to_string(last) + ", beyond the last sample " +
                   std::to_string(highest)};
    store.SelStart = static_cast<int32_t>(std::max<int64_t>(first, 1));  // 0 means "not set"
    store.SelEnd = static_cast<int32_t>(last);
    return true;
  }
  if (!selection_family) return false;
  store.SelStart = 1;
  store.SelEnd = static_cast<int32_t>(std::max<int64_t>(highest - 1, 1));
  return true;
}

struct CheckCount {
  int ok = 0;
  int bad = 0;
  bool BetterThan(const CheckCount& other) const {
    return ok != other.ok ? ok > other.ok : bad < other.bad;
  }
};

CheckCount CountChecks(const BlockList& list) {
  CheckCount count;
  for (const BlockEntry& entry : list) {
    if (entry.Check == BlockCheck::Ok) ++count.ok;
    if (entry.Check == BlockCheck::Bad) ++count.bad;
  }
  return count;
}

// The automatic levels: the likeliest pair of bands with its ignore level, unless another try
// decodes more blocks whose checksum is right. Hiss over the threshold can outnumber the bits
// of a short tape and make the likeliest pair its own; a heavily band-limited recording weakens
// some short pulses under the ignore level, so when no pair decodes cleanly each is tried again
// with half of it.
Result<TriggerLevels> ChooseLevelsByDecoding(const std::vector<TriggerLevels>& candidates,
                                             const SampleStore& store, BlockList& list,
                                             const BlockFolder& folder, DecoderSettings settings,
                                             ConvertParameters parameters, bool auto_ignore) {
  if (candidates.empty())
    return Error{"cannot choose a trigger level: the pulse values do not form two bands"};
  constexpr size_t kMostPairsTried = 8;
  const size_t pairs = std::min(candidates.size(), kMostPairsTried);
  TriggerLevels best = candidates.front();
  CheckCount best_count{-1, 0};
  const auto try_levels = [&](const TriggerLevels& levels) {
    DecoderState state;
    parameters.Slevel = levels.Slevel;
    if (auto_ignore) settings.IgnoreLevel = levels.IgnoreLevel;
    (void)Convert(store, list, folder, settings, state, parameters);
    const CheckCount count = CountChecks(list);
    if (!count.BetterThan(best_count)) return;
    best = levels;
    best_count = count;
  };
  for (size_t i = 0; i < pairs; ++i) try_levels(candidates[i]);
  const bool clean = best_count.ok > 0 && best_count.bad == 0;
  if (auto_ignore && !clean)
    for (size_t i = 0; i < pairs; ++i)
      try_levels({candidates[i].Slevel, candidates[i].IgnoreLevel / 2});
  return best;
}

// Measures, chooses the levels left to auto, and decodes with Convert.
Status DecodeTape(const DecodeOptions& options, const TapeFamily& family, bool selection,
                  const SampleStore& store, BlockList& list, const BlockFolder& folder,
                  RunSummary& summary) {
  DecoderSettings settings;
  settings.MeasureMethod = options.method;
  settings.ByteStart = options.byte_start;
  DecoderState state;
  ConvertParameters parameters{.Level = -1,
                               .Slevel = 0,
                               .Azimut = options.threshold,
                               .Selec = static_cast<int16_t>(selection ? -1 : 0),
                               .hard = family.Code};
  if (options.method == kSurfaces) {
    settings.IgnoreLevel = options.ignore.value_or(0);
    parameters.Slevel = options.trigger.value_or(0);
    if (!options.trigger || !options.ignore) {
      const ConvertOutput measured = Convert(store, list, folder, settings, state, parameters);
      if (measured.PulseList.empty() && !options.trigger)
        return Error{"cannot choose a trigger level: no pulse reaches the threshold " +
                     std::to_string(options.threshold) + " (lower it with --threshold)"};
      ConvertParameters decoding = parameters;
      decoding.Level = 0;
      const Result<TriggerLevels> levels =
          options.trigger
              ? ChooseTriggerLevels(measured.PulseList)
              : ChooseLevelsByDecoding(TriggerLevelCandidates(measured.PulseList), store, list,
                                       folder, settings, decoding, !options.ignore);
      if (!levels) {
        if (!options.trigger) return levels.error();
      } else {
        if (!options.trigger) parameters.Slevel = levels.value().Slevel;
        if (!options.ignore) settings.IgnoreLevel = levels.value().IgnoreLevel;
      }
    }
    summary.trigger = parameters.Slevel;
    summary.ignore = settings.IgnoreLevel;
  }
  parameters.Level = 0;
  ConvertOutput decoded = Convert(store, list, folder, settings, state, parameters);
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
  const ProgramFamily* program = FindProgramFamily(options.family);
  if (!family && !program) return UsageError("unknown or unavailable family " + options.family);
  const OutputKind output_kind = OutputKindOf(options.output);
  if (output_kind == OutputKind::Unknown)
    return UsageError("-o " + options.output + ": the name must end in .tzx, .tap, .p or .bin");

  SampleStore store;
  const Status loaded = LoadSamples(options.input, store);
  if (!loaded) return Fail(kExitUnreadableInput, loaded.error().message);
  const bool selection_family = program || family->Code != kFamilySpectrum;
  const Result<bool> selection = SelectRange(options, selection_family, store);
  if (!selection) return UsageError(selection.error().message);

  Result<BlockFolder> folder = BlockFolder::Create();
  if (!folder) return Fail(kExitWriteFailed, folder.error().message);
  BlockList list;
  RunSummary summary{options.input, options.family, options.threshold, {}, {}, {}};
  const Status decoded = program ? program->decode(store, options.threshold, list, folder.value())
                                 : DecodeTape(options, *family, selection.value(), store, list,
                                              folder.value(), summary);
  if (!decoded) return Fail(kExitNoData, decoded.error().message);

  if (options.json)
    PrintJson(list, summary, stdout);
  else
    PrintTable(list, stdout);
  for (const std::string& warning : summary.warnings)
    std::fprintf(stderr, "morvandell-cli: warning: %s\n", warning.c_str());

  const std::vector<const BlockEntry*> blocks = BlocksWithFiles(list, folder.value());
  if (blocks.empty()) return Fail(kExitNoData, "no data block was decoded");
  if (!options.blocks_dir.empty())
    if (const Status copied = CopyBlocks(blocks, folder.value(), options.blocks_dir); !copied)
      return Fail(kExitWriteFailed, copied.error().message);
  if (output_kind == OutputKind::None) return kExitOk;
  return WriteOutput(options, output_kind, list, folder.value(), blocks);
}

}  // namespace morvandell::cli
