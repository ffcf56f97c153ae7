// The operations of `morvandell-cli edit`, one row each: the option, how it reads its argument,
// and the core command it runs, the same the window runs. A later group of operations adds its
// rows to the table in edit_operations.cpp; the repair filters add one row each from the filter
// table (cli/filter_operations.cpp).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/result.h"
#include "editing/signal_filter.h"
#include "session/session.h"

namespace morvandell::cli {

// An operation's argument once read: the numbers of "A:B" or "AT:MS", and the text after the
// colon for operations that pass it on as the user's answer.
struct EditArguments {
  int64_t first = 0;
  int64_t second = 0;
  std::string text;
  // The adjust window's values that its operations take after the selection.
  double coefficient = 0;  // ExpandCoeff
  int band_lower = 0;      // BandLower
  int band_upper = 0;      // BandUpper
  int end_level = 0;       // EndLevel
};

struct EditOperation {
  std::string_view option;    // "--cut"
  std::string_view synopsis;  // "A:B"; empty for an option that takes no value
  std::string_view help;      // one line for the usage text
  // Checks the argument's form; the error says what was expected. Null when the option takes
  // no value.
  Result<EditArguments> (*parse)(std::string_view argument);
  // Applies the operation to the session's recording as it is at that point. An error is an
  // argument the window would refuse there, and says why.
  Status (*apply)(const EditArguments& arguments, Session& session);
  // Set on the rows made from the filter table: the row runs this filter, and apply is null.
  const SignalFilter* filter = nullptr;
};

std::span<const EditOperation> EditOperations();
const EditOperation* FindEditOperation(std::string_view option);

// Runs the operation's command, or its filter, on the session's recording.
Status ApplyEditOperation(const EditOperation& operation, const EditArguments& arguments,
                          Session& session);

// An edit of the session's recording whose range "A:B" must lie inside it as it is now.
Status EditWithin(const EditArguments& arguments, EditRequest edit, Session& session);

// The usage text of `edit`, listing every operation.
std::string EditUsage();

}  // namespace morvandell::cli
