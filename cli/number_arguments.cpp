// Whole numbers of command-line arguments.
#include "cli/number_arguments.h"

#include <charconv>

namespace morvandell::cli {

std::optional<int64_t> WholeNumber(std::string_view text) {
  int64_t value = 0;
  // from_chars accepts a leading minus sign but not a plus sign or spaces. A value beyond the
  // int64 range is an error, so it gives nothing.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text: for "12abc", parsing stops at 'a'.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::pair<int64_t, int64_t>> WholeNumberPair(std::string_view text) {
  // The text is split at the first colon, so "1:2:3" leaves "2:3" as the second number, which
  // WholeNumber refuses.
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto first = WholeNumber(text.substr(0, colon));
  const auto second = WholeNumber(text.substr(colon + 1));
  if (!first || !second) return std::nullopt;
  return std::pair{*first, *second};
}

}  // namespace morvandell::cli
