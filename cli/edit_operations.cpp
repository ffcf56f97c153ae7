// The table of `morvandell-cli edit` operations.
#include "cli/edit_operations.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "cli/adjust_operations.h"
#include "cli/filter_operations.h"
#include "cli/selection_operations.h"

namespace morvandell::cli {
namespace {

// Keeps only whether the edit succeeded: the Changes of a successful edit are dropped, and an
// error is passed on unchanged.
Status StatusOf(const Result<Changes>& changed) {
  return changed ? Status() : Status(changed.error());
}

// Undo and redo read nothing from their arguments, which is why their rows below have a null
// parse.
Status ApplyUndo(const EditArguments&, Session& session) { return StatusOf(session.Undo()); }
Status ApplyRedo(const EditArguments&, Session& session) { return StatusOf(session.Redo()); }

// These rows come first in the combined table and in the usage text, in this order; the filter
// rows follow them. Since FindEditOperation returns the first match, an option here would hide a
// filter row with the same option.
constexpr EditOperation kOperations[] = {
    {"--cut", "A:B", "remove samples A to B-1 (\"Cut Selection.\")", ParseSelection, ApplyCut},
    {"--silence", "A:B", "set samples A to B to silence (\"Set to Silence.\")", ParseSelection,
     ApplySilence},
    {"--insert-silence", "AT:MS", "insert MS milliseconds of silence before sample AT",
     ParseInsertion, ApplyInsertSilence},
    {"--azimuth", "A:B", "centre samples A to B on the silence level (\"Adjust azimut.\")",
     ParseSelection, ApplyAzimuth},
    {"--expand", "A:B:COEFF",
     "amplify A..B around 128 by 1 + 2 x COEFF (\"Expand selected waves.\")", ParseExpansion,
     ApplyExpansion},
    {"--mute", "A:B:LO:HI", "silence A+1..B where LO <= level <= HI (\"Mute selected Zone.\")",
     ParseMuting, ApplyMuting},
    {"--rebuild", "A:B:LO:HI:E", "rebuild pulses of A+1..B tipping in LO..HI to reach level E",
     ParseRebuilding, ApplyRebuilding},
    {"--undo", "", "go back to the recording before the last operation (\"Undo.\")", nullptr,
     ApplyUndo},
    {"--redo", "", "go forward again after --undo (\"Redo.\")", nullptr, ApplyRedo},
};

}  // namespace

std::span<const EditOperation> EditOperations() {
  // The combined table is built once, on the first call, and never changes afterwards, so the span
  // returned here and the pointers FindEditOperation hands out stay valid for the rest of the
  // program.
  static const std::vector<EditOperation> all = [] {
    std::vector<EditOperation> rows(std::begin(kOperations), std::end(kOperations));
    const std::span<const EditOperation> filters = FilterOperations();
    rows.insert(rows.end(), filters.begin(), filters.end());
    return rows;
  }();
  return all;
}

const EditOperation* FindEditOperation(std::string_view option) {
  // A linear search on the exact option text; the first row with that option wins, and null means
  // no row matches.
  for (const EditOperation& operation : EditOperations())
    if (operation.option == option) return &operation;
  return nullptr;
}

Status ApplyEditOperation(const EditOperation& operation, const EditArguments& arguments,
                          Session& session) {
  // Filter rows have a null apply, so the filter test has to come before the call through apply.
  if (operation.filter) return ApplyFilter(*operation.filter, arguments, session);
  return operation.apply(arguments, session);
}

Status EditWithin(const EditArguments& arguments, EditRequest edit, Session& session) {
  const int64_t highest = session.Store().HighestIndex();
  // Only B is checked against the recording here; A, and the order of A and B, are left to
  // session.Edit. A B equal to the highest index is accepted, and one past it is refused.
  if (arguments.second > highest)
    return Error{"B lies past the last sample " + std::to_string(highest)};
  edit.Range = {arguments.first, arguments.second};
  return StatusOf(session.Edit(edit));
}

std::string EditUsage() {
  std::string usage =
      "usage: morvandell-cli edit INPUT -o OUTPUT.wav [OPERATION...]\n"
      "  Applies the operations in the order given and writes the result as a 22050 Hz 8-bit\n"
      "  mono WAV file. Sample numbers count from 0.\n";
  for (const EditOperation& operation : EditOperations()) {
    std::string left = "  " + std::string(operation.option);
    if (!operation.synopsis.empty()) left += " " + std::string(operation.synopsis);
    // Pads the left column to at least 26 characters, with at least one space after it. For
    // example, "  --cut A:B" (11 characters) gets 15 spaces, while a 30-character left part gets a
    // single space and pushes its help text right.
    left.resize(std::max<size_t>(left.size() + 1, 26), ' ');
    usage += left + std::string(operation.help) + "\n";
  }
  return usage;
}

}  // namespace morvandell::cli
