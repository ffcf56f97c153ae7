// morvandell-cli merge: several takes of the same tape decoded and merged into one image, each
// block from the take whose checksum holds, or voted bit by bit across them.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/argument_walk.h"
#include "cli/block_list_output.h"
#include "cli/command_output.h"
#include "cli/interrupt.h"
#include "cli/output_collisions.h"
#include "cli/recording_decode.h"
#include "cli/terminal_text.h"

namespace morvandell::cli {
namespace {

constexpr const char* kMergeUsage =
    "usage: morvandell-cli merge TAKE1 TAKE2 [TAKE...] -o OUTPUT [--json]\n"
    "  -o FILE             write FILE: .tzx or .tap with the merged list\n"
    "  --json              print the merged block list as JSON\n"
    "Each take is decoded as decode does; a block comes from a take whose checksum holds, or\n"
    "from a vote of the takes' bits when its checksum then holds (\"merged from takes 1, 2\").\n"
    "Exit status as decode: 5 when some block is still BAD.\n";

// The takes are the positional arguments in the order given. The first one is decoded into the
// session, and the others are merged into it.
struct MergeOptions {
  std::vector<std::string> takes;
  std::string output;
  bool json = false;
  bool help = false;
};

Result<MergeOptions> ParseMergeOptions(const std::vector<std::string>& args) {
  MergeOptions options;
  const ArgumentHandlers handlers{
      [&](const std::string& flag) { return flag == "--json" && (options.json = true); },
      [](const std::string& option) { return option == "-o"; },
      [&](const std::string& option, const std::string& value) {
        // An empty -o value is refused at once; a missing -o is reported after the walk.
        if (value.empty()) return Status(Error{"an empty name for " + option});
        options.output = value;
        return Status{};
      }};
  if (const Status walked = WalkArguments(args, handlers, options.takes, options.help); !walked)
    return walked.error();
  // Help returns before the checks, so `merge --help` works without any takes or output.
  if (options.help) return options;
  if (options.takes.size() < 2) return Error{"merge needs at least two takes"};
  if (options.output.empty()) return Error{"no output: -o FILE"};
  const std::optional<ImageFormat> format = ImageFormatByName(options.output);
  // An unknown name gives an empty optional, which fails both comparisons. So does any format
  // other than TZX and TAP; "out.wav", for example, is refused.
  if (format != ImageFormat::Tzx && format != ImageFormat::Tap)
    return Error{"-o " + options.output + ": the name must end in .tzx or .tap"};
  return options;
}

}  // namespace

int RunMerge(const std::vector<std::string>& args) {
  const Result<MergeOptions> parsed = ParseMergeOptions(args);
  if (const std::optional<int> done = ParsedOrDone(parsed, kMergeUsage)) return *done;
  const MergeOptions& options = parsed.value();
  std::vector<RunFile> inputs;
  for (const std::string& take : options.takes) inputs.push_back({take, "a take"});
  // The takes are the inputs and -o is the only output. The blocks folder is empty, so
  // RefuseOverwrites checks names only and skips its Block<n>.bin test.
  if (const Status apart = RefuseOverwrites(inputs, {{options.output, "-o"}}, ""); !apart)
    return UsageError(apart.error().message, kMergeUsage);

  DecodeOptions decoding;
  // Every other decode option keeps its default, including the family, which is looked up by its
  // default name.
  decoding.inputs = {options.takes.front()};
  const DecoderChoice decoder{FindFamilyByName(decoding.family), nullptr};
  Session session;
  // Only the first take is decoded here. MergeTakes decodes the others with the request built from
  // the same options and decoder.
  const DecodedRecording first = DecodeRecording(decoding, decoder, options.takes.front(), session);
  // If the first take fails, the merge stops with that take's own exit status and error.
  if (!first.ok()) return Fail(first.status, options.takes.front() + ": " + first.error);
  const std::vector<std::string> others(options.takes.begin() + 1, options.takes.end());
  const Result<MergeReport> merged = session.MergeTakes(others, RequestOf(decoding, decoder));
  if (!merged) return Fail(kExitUnreadableInput, merged.error().message);

  const BlockList& list = session.Blocks();
  if (options.json)
    PrintJson(list, first.summary, stdout);
  else
    PrintTable(list, stdout);
  // Each entry still BAD gets its own warning, but the image is written anyway; only the exit
  // status changes to kExitSomeBad.
  bool some_bad = false;
  for (const BlockEntry& entry : list)
    if (entry.Check == BlockCheck::Bad) {
      some_bad = true;
      std::fprintf(stderr, "morvandell-cli: warning: %s: checksum BAD in every take\n",
                   entry.Key.c_str());
    }
  // When no block has files, nothing is written and the exit is kExitNoData.
  if (session.BlocksWithFiles().empty()) return Fail(kExitNoData, "no data block was decoded");
  // From here to the return, a signal is only noted. It is acted on when this object is destroyed,
  // after the export and its warnings.
  const InterruptDeferral finish_writing;
  Warnings warnings;
  if (const Status written = session.ExportImage(options.output, warnings); !written)
    return Fail(kExitWriteFailed, written.error().message);
  for (const std::string& warning : warnings)
    std::fprintf(stderr, "morvandell-cli: warning: %s\n", TerminalSafe(warning).c_str());
  return some_bad ? kExitSomeBad : kExitOk;
}

}  // namespace morvandell::cli
