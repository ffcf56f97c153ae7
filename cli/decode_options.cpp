// Command-line options of `morvandell-cli decode`.
#include "cli/decode_options.h"

#include <string_view>

#include "cli/argument_walk.h"
#include "cli/number_arguments.h"

namespace morvandell::cli {
namespace {

constexpr int kLargestThreshold = 255;
constexpr int kLargestByteStart = 7;

Error Bad(const std::string& option, const std::string& value, const char* expected) {
  return Error{"bad value '" + value + "' for " + option + ": expected " + expected};
}

Status ReadLevel(const std::string& option, const std::string& value,
                 std::optional<int32_t>& level) {
  if (value == "auto") {
    level.reset();
    return {};
  }
  const auto number = WholeNumber(value);
  if (!number || *number < INT32_MIN || *number > INT32_MAX)
    return Bad(option, value, "a whole number or auto");
  level = static_cast<int32_t>(*number);
  return {};
}

Status ReadRange(const std::string& value, DecodeOptions& options) {
  const auto range = WholeNumberPair(value);
  if (!range || range->first < 0 || range->second <= range->first)
    return Bad("--range", value, "A:B with 0 <= A < B");
  options.range = range;
  return {};
}

Status ReadOption(const std::string& option, const std::string& value, DecodeOptions& options) {
  if (option == "-o") {
    options.output = value;
  } else if (option == "--blocks") {
    options.blocks_dir = value;
  } else if (option == "--family") {
    options.family = value;
  } else if (option == "--threshold") {
    if (value == "auto") {
      options.threshold.reset();
      return {};
    }
    const auto number = WholeNumber(value);
    if (!number || *number < 0 || *number > kLargestThreshold)
      return Bad(option, value, "0 to 255");
    options.threshold = static_cast<int32_t>(*number);
  } else if (option == "--trigger") {
    return ReadLevel(option, value, options.trigger);
  } else if (option == "--ignore") {
    return ReadLevel(option, value, options.ignore);
  } else if (option == "--method") {
    const char* const names[] = {"surfaces", "level", "rms"};
    for (int32_t code = 0; code < 3; ++code)
      if (value == names[code]) {
        options.method = code;
        return {};
      }
    return Bad(option, value, "surfaces, level or rms");
  } else if (option == "--byte-start") {
    const auto number = WholeNumber(value);
    if (!number || *number < 0 || *number > kLargestByteStart) return Bad(option, value, "0 to 7");
    options.byte_start = static_cast<int>(*number);
  } else if (option == "--range") {
    return ReadRange(value, options);
  } else {
    return Error{"unknown option " + option};
  }
  return {};
}

}  // namespace

Result<DecodeOptions> ParseDecodeOptions(const std::vector<std::string>& args) {
  DecodeOptions options;
  const ArgumentHandlers handlers{[&](const std::string& flag) {
                                    if (flag != "--json") return false;
                                    options.json = true;
                                    return true;
                                  },
                                  [&](const std::string& option, const std::string& value) {
                                    return ReadOption(option, value, options);
                                  }};
  if (const Status walked = WalkArguments(args, handlers, options.input, options.help); !walked)
    return walked.error();
  if (options.input.empty() && !options.help) return Error{"no input file"};
  return options;
}

}  // namespace morvandell::cli
