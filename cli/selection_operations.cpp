// Cut, silence, inserted silence and azimuth for `morvandell-cli edit`.
#include "cli/selection_operations.h"

#include <cstdint>
#include <limits>
#include <string>

#include "cli/number_arguments.h"
#include "editing/azimuth.h"
#include "editing/selection_edits.h"

namespace morvandell::cli {
namespace {

constexpr int64_t kLargestSample = std::numeric_limits<int32_t>::max();

bool IsSetSample(int64_t sample) { return sample >= 1 && sample <= kLargestSample; }

}  // namespace

// The window's selection ends are samples 1 onwards (0 means "not set") within the recording.
Status Select(const EditArguments& arguments, SampleStore& store) {
  if (arguments.second > store.HighestIndex())
    return Error{"B lies past the last sample " + std::to_string(store.HighestIndex())};
  store.SelStart = static_cast<int32_t>(arguments.first);
  store.SelEnd = static_cast<int32_t>(arguments.second);
  return {};
}

Result<EditArguments> ParseSelection(std::string_view argument) {
  const auto range = WholeNumberPair(argument);
  if (!range || !IsSetSample(range->first) || !IsSetSample(range->second) ||
      range->second < range->first)
    return Error{"expected A:B, two sample numbers with 1 <= A <= B"};
  return EditArguments{range->first, range->second, {}};
}

Result<EditArguments> ParseInsertion(std::string_view argument) {
  const size_t colon = argument.find(':');
  const auto at = WholeNumber(argument.substr(0, colon));
  if (colon == std::string_view::npos || !at || !IsSetSample(*at))
    return Error{"expected AT:MS, a sample number AT >= 1 and milliseconds MS"};
  return EditArguments{*at, 0, std::string(argument.substr(colon + 1))};
}

Status ApplyCut(const EditArguments& arguments, SampleStore& store) {
  if (const Status selected = Select(arguments, store); !selected) return selected;
  const Result<bool> cut = CutSelection(store);
  if (!cut) return cut.error();
  return {};
}

Status ApplySilence(const EditArguments& arguments, SampleStore& store) {
  if (const Status selected = Select(arguments, store); !selected) return selected;
  return SetToSilence(store);
}

Status ApplyInsertSilence(const EditArguments& arguments, SampleStore& store) {
  store.SelStart = static_cast<int32_t>(arguments.first);
  const Result<int64_t> inserted = AddSilence(store, arguments.text);
  if (!inserted) return inserted.error();
  if (inserted.value() == 0) return Error{"MS must be at least 1 ms: nothing to insert"};
  return {};
}

Status ApplyAzimuth(const EditArguments& arguments, SampleStore& store) {
  if (const Status selected = Select(arguments, store); !selected) return selected;
  return AdjustAzimuthAuto(store);
}

}  // namespace morvandell::cli
