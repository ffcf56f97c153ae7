// Reading the numbers of command-line arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace morvandell::cli {

// The whole text as a decimal whole number ("12", "-3"); nothing for "12abc", "", "1.5".
std::optional<int64_t> WholeNumber(std::string_view text);

// "A:B" as two whole numbers; nothing when the colon or either number is missing.
std::optional<std::pair<int64_t, int64_t>> WholeNumberPair(std::string_view text);

}  // namespace morvandell::cli
