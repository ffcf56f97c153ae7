// Cut, silence, inserted silence and azimuth for `morvandell-cli edit`.
#include "cli/selection_operations.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "cli/number_arguments.h"

namespace morvandell::cli {
namespace {

// The largest sample number a selection or insertion point may name; anything above it is rejected
// as unset.
constexpr int64_t kLargestSample = std::numeric_limits<int32_t>::max();

// Sample numbers start at 1, so 0 and negative numbers are refused.
bool IsSetSample(int64_t sample) { return sample >= 1 && sample <= kLargestSample; }

}  // namespace

Result<EditArguments> ParseSelection(std::string_view argument) {
  const auto range = WholeNumberPair(argument);
  // "5:5" selects one sample and is accepted; "9:3" is refused because the end comes before the
  // start.
  if (!range || !IsSetSample(range->first) || !IsSetSample(range->second) ||
      range->second < range->first)
    return Error{"expected A:B, two sample numbers with 1 <= A <= B"};
  return EditArguments{range->first, range->second, {}};
}

Result<EditArguments> ParseInsertion(std::string_view argument) {
  const size_t colon = argument.find(':');
  const auto at = WholeNumber(argument.substr(0, colon));
  // substr(0, npos) takes the whole argument, so the colon has to be checked separately for "12"
  // to be refused.
  if (colon == std::string_view::npos || !at || !IsSetSample(*at))
    return Error{"expected AT:MS, a sample number AT >= 1 and milliseconds MS"};
  // MS is not parsed here: its text goes to the session edit as the answer, which decides whether
  // it is usable.
  return EditArguments{*at, 0, std::string(argument.substr(colon + 1))};
}

Status ApplyCut(const EditArguments& arguments, Session& session) {
  return EditWithin(arguments, {.Kind = EditKind::Cut}, session);
}

Status ApplySilence(const EditArguments& arguments, Session& session) {
  return EditWithin(arguments, {.Kind = EditKind::Silence}, session);
}

Status ApplyInsertSilence(const EditArguments& arguments, Session& session) {
  // A sample past the end inserts before the last one, as the window's command does.
  const int64_t at = std::min(arguments.first, session.Store().HighestIndex());
  const Result<Changes> inserted =
      session.Edit({.Kind = EditKind::InsertSilence, .Range = {at, at}, .Answer = arguments.text});
  if (!inserted) return inserted.error();
  // An edit that succeeds but changes no length means MS gave zero milliseconds.
  if (!inserted.value().Length) return Error{"MS must be at least 1 ms: nothing to insert"};
  return {};
}

Status ApplyAzimuth(const EditArguments& arguments, Session& session) {
  return EditWithin(arguments, {.Kind = EditKind::Azimuth}, session);
}

}  // namespace morvandell::cli
