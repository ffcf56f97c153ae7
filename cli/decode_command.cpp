// morvandell-cli decode: loads a recording as the window does, measures it, picks the trigger
// level, decodes, prints the block list and writes what is asked; with --out-dir, a batch.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "cli/batch_decode.h"
#include "cli/block_copy.h"
#include "cli/block_list_output.h"
#include "cli/commands.h"
#include "cli/decode_options.h"
#include "cli/interrupt.h"
#include "cli/list_edits.h"
#include "cli/memory_guard.h"
#include "cli/output_collisions.h"
#include "cli/recording_decode.h"
#include "cli/terminal_text.h"
#include "common/atomic_file.h"

namespace morvandell::cli {
namespace {

enum class OutputKind { None, Tzx, Tap, Cdt, SingleBlock, Unknown };

OutputKind OutputKindOf(const std::string& path) {
  if (path.empty()) return OutputKind::None;
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".tzx") return OutputKind::Tzx;
  if (extension == ".tap") return OutputKind::Tap;
  if (extension == ".cdt") return OutputKind::Cdt;
  if (extension == ".p" || extension == ".bin" || extension == ".k7")
    return OutputKind::SingleBlock;
  return OutputKind::Unknown;
}

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "morvandell-cli: %s\n", TerminalSafe(message).c_str());
  return status;
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "morvandell-cli: %s\n%s", TerminalSafe(message).c_str(), kDecodeUsage);
  return kExitUsage;
}

int WriteOutput(const DecodeOptions& options, OutputKind kind, const BlockList& list,
                const BlockFolder& folder, const std::vector<const BlockEntry*>& blocks) {
  if (kind == OutputKind::SingleBlock) {
    if (blocks.size() != 1)
      return Fail(kExitUsage, options.output + " holds a single block, but " +
                                  std::to_string(blocks.size()) +
                                  " were decoded: use a .tap, .tzx or .cdt name, or --blocks DIR");
    const Result<std::vector<uint8_t>> bytes = folder.Read(blocks.front()->Key);
    if (!bytes) return Fail(kExitWriteFailed, bytes.error().message);
    if (const Status written = WriteFileAtomically(options.output, bytes.value()); !written)
      return Fail(kExitWriteFailed, written.error().message);
    return kExitOk;
  }
  Warnings warnings;
  const ImageFormat format = kind == OutputKind::Tap   ? ImageFormat::Tap
                             : kind == OutputKind::Cdt ? ImageFormat::Cdt
                                                       : ImageFormat::Tzx;
  if (const Status written = WriteImage(format, list, folder, options.output, warnings); !written)
    return Fail(kExitWriteFailed, written.error().message);
  for (const std::string& warning : warnings)
    std::fprintf(stderr, "morvandell-cli: warning: %s\n", TerminalSafe(warning).c_str());
  return kExitOk;
}

// Warns about every block whose checksum is wrong; whether there was one.
bool WarnOfBadBlocks(const BlockList& list) {
  bool some_bad = false;
  for (const BlockEntry& entry : list) {
    if (entry.Check != BlockCheck::Bad) continue;
    some_bad = true;
    std::fprintf(stderr, "morvandell-cli: warning: %s starting at %s: %s\n", entry.Key.c_str(),
                 StartTimeText(entry.FirstSample).c_str(),
                 entry.Suspect ? "BAD, suspect: the decision missed the data" : "checksum BAD");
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
    return UsageError("-o " + options.output +
                      ": the name must end in .tzx, .tap, .cdt, .p, .k7 or .bin");

  if (options.Batch()) return RunBatchDecode(options, {family, program});
  std::vector<RunFile> outputs;
  if (!options.output.empty()) outputs.push_back({options.output, "-o"});
  if (const Status apart =
          RefuseOverwrites({{options.inputs.front(), "the input"}}, outputs, options.blocks_dir);
      !apart)
    return UsageError(apart.error().message);

  DecodeBuffers buffers;
  DecodedRecording recording =
      DecodeWithinMemory(options, {family, program}, options.inputs.front(), buffers);
  if (!recording.ok()) {
    if (recording.status == kExitUsage) return UsageError(recording.error);
    return Fail(recording.status, recording.error);
  }
  if (const Status edited = ApplyListEdits(options.edits, recording.list, *recording.folder);
      !edited)
    return Fail(kExitUsage, edited.error().message);
  const BlockList& list = recording.list;
  const BlockFolder& folder = *recording.folder;
  const RunSummary& summary = recording.summary;
  if (options.json)
    PrintJson(list, summary, stdout);
  else
    PrintTable(list, stdout);
  for (const std::string& warning : summary.warnings)
    std::fprintf(stderr, "morvandell-cli: warning: %s\n", TerminalSafe(warning).c_str());
  const bool some_bad = WarnOfBadBlocks(list);
  if (!recording.block_files)
    return Fail(kExitWriteFailed, recording.block_files.error().message + " (nothing was written)");

  const std::vector<const BlockEntry*> blocks = BlocksWithFiles(list, folder);
  if (blocks.empty()) return Fail(kExitNoData, "no data block was decoded");
  // Writing is not cut short by a signal: it would leave a temporary file beside the target.
  const InterruptDeferral finish_writing;
  if (!options.blocks_dir.empty())
    if (const Status copied = CopyBlocks(blocks, folder, options.blocks_dir); !copied)
      return Fail(kExitWriteFailed, copied.error().message);
  const int written = output_kind == OutputKind::None
                          ? kExitOk
                          : WriteOutput(options, output_kind, list, folder, blocks);
  return written == kExitOk && some_bad ? kExitSomeBad : written;
}

}  // namespace morvandell::cli
