// morvandell-cli edit: loads a recording as the window does, applies the edit operations in the
// order given with the window's own commands, and saves the result as the window's "Save Wav
// as ..." does. Nothing is written unless every operation succeeds.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_output.h"
#include "cli/edit_operations.h"
#include "cli/interrupt.h"

namespace morvandell::cli {
namespace {

struct EditStep {
  const EditOperation* operation;
  std::string argument;  // as typed, for messages; empty for an option without a value
  EditArguments parsed;
};

struct EditOptions {
  std::string input;
  std::string output;
  std::vector<EditStep> steps;
  bool help = false;
};

Result<EditOptions> ParseEditOptions(const std::vector<std::string>& args) {
  EditOptions request;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      request.help = true;
      continue;
    }
    const bool option = arg.size() > 1 && arg.front() == '-';
    if (!option) {
      if (!request.input.empty())
        return Error{"more than one input: '" + request.input + "' and '" + arg + "'"};
      request.input = arg;
      continue;
    }
    const EditOperation* operation = FindEditOperation(arg);
    if (arg != "-o" && !operation) return Error{"unknown option " + arg};
    if (operation && !operation->parse) {
      request.steps.push_back({operation, {}, {}});
      continue;
    }
    if (i + 1 >= args.size()) return Error{"option " + arg + " needs a value"};
    const std::string& value = args[++i];
    if (!operation) {
      request.output = value;
      continue;
    }
    Result<EditArguments> parsed = operation->parse(value);
    if (!parsed) return Error{arg + " " + value + ": " + parsed.error().message};
    request.steps.push_back({operation, value, std::move(parsed).value()});
  }
  if (request.help) return request;
  if (request.input.empty()) return Error{"no input file"};
  if (request.output.empty()) return Error{"no output file: give -o OUTPUT.wav"};
  return request;
}

}  // namespace

int RunEdit(const std::vector<std::string>& args) {
  const Result<EditOptions> parsed = ParseEditOptions(args);
  if (const std::optional<int> done = ParsedOrDone(parsed, EditUsage())) return *done;
  const EditOptions& request = parsed.value();

  Session session;
  // Without --undo or --redo one copy of the recording is enough: each undo step replaces it.
  const bool steps_back = std::any_of(request.steps.begin(), request.steps.end(), [](auto& step) {
    return step.operation->option == "--undo" || step.operation->option == "--redo";
  });
  if (!steps_back) session.SetUndoBudget(0);
  if (const Result<Changes> loaded = session.Load(request.input); !loaded)
    return Fail(kExitUnreadableInput, loaded.error().message);

  for (const EditStep& step : request.steps) {
    const Status applied = ApplyEditOperation(*step.operation, step.parsed, session);
    if (!applied)
      return Fail(kExitUsage, std::string(step.operation->option) + " " + step.argument +
                                  " refused, nothing written: " + applied.error().message);
  }
  // A signal waits for the write: cut short, it would leave the temporary file behind.
  const InterruptDeferral finish_writing;
  if (const Status saved = session.SaveRecording(request.output); !saved)
    return Fail(kExitWriteFailed, saved.error().message);
  return kExitOk;
}

}  // namespace morvandell::cli
