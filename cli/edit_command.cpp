// morvandell-cli edit: loads a recording as the window does, applies the edit operations in the
// order given with the window's own commands, and saves the result as the window's "Save Wav
// as ..." does. Nothing is written unless every operation succeeds.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/wav_reader.h"
#include "audio/wav_writer.h"
#include "cli/argument_walk.h"
#include "cli/commands.h"
#include "cli/edit_operations.h"
#include "cli/interrupt.h"
#include "cli/terminal_text.h"
#include "editing/scroll_position.h"

namespace morvandell::cli {
namespace {

struct EditStep {
  const EditOperation* operation;
  std::string argument;  // as typed, for messages; empty for an option without a value
  EditArguments parsed;
};

struct EditRequest {
  std::string input;
  std::string output;
  std::vector<EditStep> steps;
  bool help = false;
};

Result<EditRequest> ParseEditRequest(const std::vector<std::string>& args) {
  EditRequest request;
  bool options_ended = false;  // by "--": a name starting with '-' follows
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if ((arg == "--help" || arg == "-h") && !options_ended) {
      request.help = true;
      continue;
    }
    if (arg == "--" && !options_ended) {
      options_ended = true;
      continue;
    }
    const bool option = !options_ended && IsOption(arg);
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

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "morvandell-cli: %s\n", TerminalSafe(message).c_str());
  return status;
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "morvandell-cli: %s\n%s", TerminalSafe(message).c_str(),
               EditUsage().c_str());
  return kExitUsage;
}

}  // namespace

int RunEdit(const std::vector<std::string>& args) {
  const Result<EditRequest> parsed = ParseEditRequest(args);
  if (!parsed) return UsageError(parsed.error().message);
  const EditRequest& request = parsed.value();
  if (request.help) {
    std::fputs(EditUsage().c_str(), stdout);
    return kExitOk;
  }

  SampleStore store;
  const Status loaded = LoadSamples(request.input, store);
  if (!loaded) return Fail(kExitUnreadableInput, loaded.error().message);
  store.ErrorMarks = {};
  store.ScrollRatio = ScrollRatioFor(store.HighestIndex());
  // Without --undo or --redo one copy of the recording is enough: each snapshot replaces it.
  const bool steps_back = std::any_of(request.steps.begin(), request.steps.end(), [](auto& step) {
    return step.operation->option == "--undo" || step.operation->option == "--redo";
  });
  if (!steps_back) store.UndoData = UndoHistory(0);

  for (const EditStep& step : request.steps) {
    const Status applied = ApplyEditOperation(*step.operation, step.parsed, store);
    if (!applied)
      return Fail(kExitUsage, std::string(step.operation->option) + " " + step.argument +
                                  " refused, nothing written: " + applied.error().message);
  }
  // A signal waits for the write: cut short, it would leave the temporary file behind.
  const InterruptDeferral finish_writing;
  if (const Status saved = Save_Wav(store.WaveData, request.output); !saved)
    return Fail(kExitWriteFailed, saved.error().message);
  return kExitOk;
}

}  // namespace morvandell::cli
