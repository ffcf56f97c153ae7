// morvandell-cli decode: loads a recording as the window does, measures it, picks the trigger
// level, decodes, prints the block list and writes what is asked; with --out-dir, a batch.
#include <cstdio>
#include <optional>

#include "cli/batch_decode.h"
#include "cli/block_copy.h"
#include "cli/block_list_output.h"
#include "cli/command_output.h"
#include "cli/decode_options.h"
#include "cli/interrupt.h"
#include "cli/list_edits.h"
#include "cli/memory_guard.h"
#include "cli/output_collisions.h"
#include "cli/recording_decode.h"
#include "cli/terminal_text.h"

namespace morvandell::cli {
namespace {

// The image -o names; the name was checked before the decoding.
int WriteOutput(const DecodeOptions& options, Session& session) {
  Warnings warnings;
  if (const Status written = session.ExportImage(options.output, warnings, options.recording_block);
      !written) {
    // A single-block name with more blocks is a choice the user can change.
    const bool single = ImageFormatByName(options.output) == ImageFormat::SingleBlock;
    if (single && session.BlocksWithFiles().size() != 1)
      return Fail(kExitUsage, written.error().message + ", or --blocks DIR");
    return Fail(kExitWriteFailed, written.error().message);
  }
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
                 entry.Doubt.empty() ? "checksum BAD" : ("BAD, suspect: " + entry.Doubt).c_str());
  }
  return some_bad;
}

}  // namespace

int RunDecode(const std::vector<std::string>& args) {
  const Result<DecodeOptions> parsed = ParseDecodeOptions(args);
  if (const std::optional<int> done = ParsedOrDone(parsed, kDecodeUsage)) return *done;
  const DecodeOptions& options = parsed.value();
  const TapeFamily* family = FindFamilyByName(options.family);
  const ProgramDecoder* program = FindProgramDecoderByName(options.family);
  if (!family && !program)
    return UsageError("unknown or unavailable family " + options.family, kDecodeUsage);
  if (!options.output.empty() && !ImageFormatByName(options.output))
    return UsageError(
        "-o " + options.output + ": the name must end in .tzx, .tap, .cdt, .p, .k7 or .bin",
        kDecodeUsage);

  if (options.Batch()) return RunBatchDecode(options, {family, program});
  std::vector<RunFile> outputs;
  if (!options.output.empty()) outputs.push_back({options.output, "-o"});
  if (const Status apart =
          RefuseOverwrites({{options.inputs.front(), "the input"}}, outputs, options.blocks_dir);
      !apart)
    return UsageError(apart.error().message, kDecodeUsage);

  Session session;
  session.SetUndoBudget(0);  // the list edits are never stepped back: one copy at most
  DecodedRecording recording =
      DecodeWithinMemory(options, {family, program}, options.inputs.front(), session);
  if (!recording.ok()) {
    if (recording.status == kExitUsage) return UsageError(recording.error, kDecodeUsage);
    return Fail(recording.status, recording.error);
  }
  if (const Status edited = ApplyListEdits(options.edits, session); !edited)
    return Fail(kExitUsage, edited.error().message);
  const BlockList& list = session.Blocks();
  const RunSummary& summary = recording.summary;
  if (options.json)
    PrintJson(list, summary, stdout);
  else
    PrintTable(list, stdout);
  for (const std::string& warning : summary.warnings)
    std::fprintf(stderr, "morvandell-cli: warning: %s\n", TerminalSafe(warning).c_str());
  // Sound left unread where the list showed silence (named among the warnings) counts as a
  // BAD block does: something on the tape is missing from the image.
  const bool some_bad = WarnOfBadBlocks(list) || recording.unread_sounds > 0;
  if (!recording.block_files)
    return Fail(kExitWriteFailed, recording.block_files.error().message + " (nothing was written)");

  if (session.BlocksWithFiles().empty()) return Fail(kExitNoData, "no data block was decoded");
  // Writing is not cut short by a signal: it would leave a temporary file beside the target.
  const InterruptDeferral finish_writing;
  if (!options.blocks_dir.empty())
    if (const Status copied =
            CopyBlocks(session.BlocksWithFiles(), *session.Folder(), options.blocks_dir);
        !copied)
      return Fail(kExitWriteFailed, copied.error().message);
  const int written = options.output.empty() ? kExitOk : WriteOutput(options, session);
  return written == kExitOk && some_bad ? kExitSomeBad : written;
}

}  // namespace morvandell::cli
