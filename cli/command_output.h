// What every subcommand of morvandell-cli does alike: an error on stderr with the exit status it
// means, a usage error with the command's usage text, and the prologue that turns a parse error
// or --help into the command's end.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "common/result.h"

namespace morvandell::cli {

// Prints "morvandell-cli: MESSAGE" on stderr and returns `status`.
int Fail(int status, const std::string& message);

// Prints the message and then `usage` on stderr; returns kExitUsage.
int UsageError(const std::string& message, std::string_view usage);

// The exit status when the options could not be read (a usage error) or asked for --help (the
// usage on stdout); empty when the command goes on.
template <class Options>
std::optional<int> ParsedOrDone(const Result<Options>& parsed, std::string_view usage) {
  if (!parsed) return UsageError(parsed.error().message, usage);
  if (!parsed.value().help) return std::nullopt;
  std::fwrite(usage.data(), 1, usage.size(), stdout);
  return kExitOk;
}

}  // namespace morvandell::cli
