// Expansion, muting and pulse rebuilding for `morvandell-cli edit`. Each takes the undo snapshot
// first, as opening the adjust window does.
#include "cli/adjust_operations.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "cli/number_arguments.h"
#include "cli/selection_operations.h"

namespace morvandell::cli {
namespace {

// Levels run 0..255; Level rejects anything above this.
constexpr int kHighestLevel = 255;

// The colon-separated fields of an argument.
std::vector<std::string_view> Fields(std::string_view argument) {
  std::vector<std::string_view> fields;
  // Splits at every colon and keeps empty fields: "5::2" gives {"5", "", "2"}.
  for (size_t colon; (colon = argument.find(':')) != std::string_view::npos;) {
    fields.push_back(argument.substr(0, colon));
    argument.remove_prefix(colon + 1);
  }
  // The text after the last colon is always pushed, so there is at least one field.
  fields.push_back(argument);
  return fields;
}

// The selection "A:B" at the head of an argument of `count` fields, read as --cut reads it.
Result<EditArguments> SelectionWith(std::string_view argument, size_t count) {
  const std::vector<std::string_view> fields = Fields(argument);
  // The count must match exactly, so a missing or extra field fails before the selection is read.
  if (fields.size() != count) return Error{"wrong number of fields"};
  // Rejoins the first two fields with their colon ("5:20:1.5" gives "5:20"), so ParseSelection
  // sees just what --cut would; every caller asks for 3 or more fields.
  return ParseSelection(argument.substr(0, fields[0].size() + 1 + fields[1].size()));
}

std::optional<int> Level(std::string_view text) {
  const auto level = WholeNumber(text);
  // "256" or "-1" gives no level.
  if (!level || *level < 0 || *level > kHighestLevel) return std::nullopt;
  return static_cast<int>(*level);
}

std::optional<double> RealNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed and the value finite: "1.5x" fails on its end, and "inf" and
  // "nan" fail on isfinite.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Reads LO and HI (and E when `with_end_level`) behind the selection.
Result<EditArguments> BandArguments(std::string_view argument, bool with_end_level,
                                    const char* expected) {
  // Five fields with an end level, four without; every failure becomes the one `expected` message
  // showing the accepted form.
  Result<EditArguments> parsed = SelectionWith(argument, with_end_level ? 5 : 4);
  if (!parsed) return Error{expected};
  const std::vector<std::string_view> fields = Fields(argument);
  const auto lower = Level(fields[2]);
  const auto upper = Level(fields[3]);
  // Without an end level, 0 stands in so the check below passes and end_level is 0.
  const auto end_level = with_end_level ? Level(fields[4]) : std::optional<int>(0);
  if (!lower || !upper || !end_level) return Error{expected};
  // The parsed selection is moved out only after every field has been checked.
  EditArguments arguments = std::move(parsed).value();
  arguments.band_lower = *lower;
  arguments.band_upper = *upper;
  arguments.end_level = *end_level;
  return arguments;
}

}  // namespace

Result<EditArguments> ParseExpansion(std::string_view argument) {
  constexpr const char* kExpected = "expected A:B:COEFF, 1 <= A <= B and a real coefficient";
  Result<EditArguments> parsed = SelectionWith(argument, 3);
  // The coefficient is read from the last field even when the count is wrong; `parsed` then fails,
  // giving the same error.
  const auto coefficient = RealNumber(Fields(argument).back());
  if (!parsed || !coefficient) return Error{kExpected};
  EditArguments arguments = std::move(parsed).value();
  arguments.coefficient = *coefficient;
  return arguments;
}

Result<EditArguments> ParseMuting(std::string_view argument) {
  return BandArguments(argument, false, "expected A:B:LO:HI, 1 <= A <= B and levels 0..255");
}

Result<EditArguments> ParseRebuilding(std::string_view argument) {
  return BandArguments(argument, true, "expected A:B:LO:HI:E, 1 <= A <= B and levels 0..255");
}

Status ApplyExpansion(const EditArguments& arguments, Session& session) {
  // Only the coefficient is set for an expansion; the other edit fields keep their defaults.
  return EditWithin(arguments, {.Kind = EditKind::Expand, .Coefficient = arguments.coefficient},
                    session);
}

Status ApplyMuting(const EditArguments& arguments, Session& session) {
  // Muting uses only the band; the end level read for rebuilding is not passed.
  return EditWithin(arguments,
                    {.Kind = EditKind::Mute,
                     .BandLower = arguments.band_lower,
                     .BandUpper = arguments.band_upper},
                    session);
}

Status ApplyRebuilding(const EditArguments& arguments, Session& session) {
  return EditWithin(arguments,
                    {.Kind = EditKind::Rebuild,
                     .BandLower = arguments.band_lower,
                     .BandUpper = arguments.band_upper,
                     .EndLevel = arguments.end_level},
                    session);
}

}  // namespace morvandell::cli
