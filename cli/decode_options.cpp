// Command-line options of `morvandell-cli decode`.
#include "cli/decode_options.h"

#include <algorithm>
#include <string_view>

#include "blocks/block_commands.h"
#include "cli/argument_walk.h"
#include "cli/number_arguments.h"

namespace morvandell::cli {
namespace {

// The inclusive top of --threshold, so 256 is refused.
constexpr int kLargestThreshold = 255;
// --byte-start accepts only 0 to 7.
constexpr int kLargestByteStart = 7;
// -j accepts 1 to 256. The DecodeOptions default of 0 (one worker per core) is reached only by
// leaving -j out.
constexpr int kMostJobs = 256;

Error Bad(const std::string& option, const std::string& value, const char* expected) {
  return Error{"bad value '" + value + "' for " + option + ": expected " + expected};
}

// "auto" empties the level again, so a later "auto" overrides an earlier number. Any other value
// must be a whole number that fits in int32_t; no narrower bound applies, so negative levels pass.
// For example, 3000000000 is refused for being above INT32_MAX.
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

// Applies the same bounds as check's --range: A is at least 0 and B is above A. The end is not
// compared with the recording here.
Status ReadRange(const std::string& value, DecodeOptions& options) {
  const auto range = WholeNumberPair(value);
  if (!range || range->first < 0 || range->second <= range->first)
    return Bad("--range", value, "A:B with 0 <= A < B");
  options.range = range;
  return {};
}

// Splits at the last colon, so the key may itself contain colons: "A:B:200" gives key "A:B" and
// pause 200. A colon in first place would leave an empty key, so it is refused. Whether the number
// is acceptable is left to ParsePauseAnswer.
Status ReadPauseEdit(const std::string& value, DecodeOptions& options) {
  const size_t colon = value.rfind(':');
  if (colon == std::string::npos || colon == 0)
    return Bad("--set-pause", value, "KEY:MS, a silence's key and 0 to 65535");
  const Result<int64_t> pause = ParsePauseAnswer(std::string_view(value).substr(colon + 1));
  if (!pause) return Bad("--set-pause", value, "KEY:MS, a silence's key and 0 to 65535");
  options.edits.push_back({ListEditKind::SetPause, value.substr(0, colon), pause.value()});
  return {};
}

// "keep" was the only way to keep stretches before there were two blocks to keep them as: it
// still means the default.
Status ReadUndecoded(const std::string& value, DecodeOptions& options) {
  // All three words keep the stretches. Only "csw" selects the CSW block; "direct" and "keep" both
  // select Direct.
  if (value == "direct" || value == "keep" || value == "csw") {
    options.keep_undecoded = true;
    options.recording_block = value == "csw" ? RecordingBlock::Csw : RecordingBlock::Direct;
    return {};
  }
  // "drop" clears keep_undecoded and leaves recording_block as an earlier --undecoded set it.
  if (value != "drop") return Bad("--undecoded", value, "direct, csw, drop or keep");
  options.keep_undecoded = false;
  return {};
}

// The list edit an option names, if it names one.
std::optional<ListEditKind> EditOf(const std::string& option) {
  // Each of these four edits takes the key as its whole value, and its pause stays 0. --set-pause
  // is read separately because its value also carries a number.
  if (option == "--silence-before") return ListEditKind::SilenceBefore;
  if (option == "--silence-after") return ListEditKind::SilenceAfter;
  if (option == "--delete") return ListEditKind::Delete;
  if (option == "--invert") return ListEditKind::Invert;
  return std::nullopt;
}

// Every option listed here is handed to ReadOption together with the next argument. --json and
// --force are missing because they are flags, taken by the first handler in ParseDecodeOptions.
constexpr std::string_view kValueOptions[] = {
    "-o",        "--blocks",    "--family",         "--threshold",
    "--trigger", "--ignore",    "--method",         "--byte-start",
    "--range",   "--condition", "--undecoded",      "--out-dir",
    "--format",  "-j",          "--report",         "--set-pause",
    "--delete",  "--invert",    "--silence-before", "--silence-after"};

bool TakesValue(const std::string& option) {
  return std::ranges::find(kValueOptions, option) != std::end(kValueOptions);
}

// The options that name a file or folder: an empty name would silently ask for nothing.
bool NamesAPath(const std::string& option) {
  return option == "-o" || option == "--blocks" || option == "--out-dir" || option == "--report";
}

Status ReadOption(const std::string& option, const std::string& value, DecodeOptions& options) {
  // Checked before any branch, so `-o ""` is an error rather than a request for no output.
  if (NamesAPath(option) && value.empty()) return Error{"an empty name for " + option};
  if (option == "-o") {
    options.output = value;
  } else if (option == "--blocks") {
    options.blocks_dir = value;
  } else if (option == "--family") {
    options.family = value;
  } else if (option == "--threshold") {
    // A later "auto" undoes an earlier number: "--threshold 100 --threshold auto" leaves the
    // threshold to be chosen from the recording.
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
    // The stored code is the word's index: surfaces 0, level 1, rms 2. The field's default of 0
    // therefore means surfaces.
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
  } else if (option == "--condition") {
    // ParseConditionMode writes the mode into options.condition. A refusal is reported with the
    // three accepted words.
    if (!ParseConditionMode(value, options.condition)) return Bad(option, value, "auto, off or on");
  } else if (option == "--undecoded") {
    return ReadUndecoded(value, options);
  } else if (option == "--out-dir") {
    options.out_dir = value;
  } else if (option == "--format") {
    const std::optional<ImageFormat> format = ImageFormatByWord(value);
    if (!format) return Bad(option, value, "tzx, tap or cdt");
    options.format = *format;
  } else if (option == "-j") {
    const auto number = WholeNumber(value);
    if (!number || *number < 1 || *number > kMostJobs) return Bad(option, value, "1 to 256");
    options.jobs = static_cast<int>(*number);
  } else if (option == "--report") {
    options.report = value;
  } else if (option == "--set-pause") {
    return ReadPauseEdit(value, options);
  } else if (const std::optional<ListEditKind> edit = EditOf(option)) {
    // Edits are appended in the order typed, and are later applied in that order.
    options.edits.push_back({*edit, value, 0});
  } else {
    return Error{"unknown option " + option};
  }
  return {};
}

// The options of one mode that the other does not take.
Status CheckMode(const std::vector<std::string>& args, const DecodeOptions& options) {
  // Scans the raw arguments, because flags such as --json and --force leave no trace of the option
  // itself. It stops at "--", so an input named like an option after it does not count as that
  // option.
  const auto given = [&](const char* option) {
    for (const std::string& arg : args) {
      if (arg == "--") return false;  // inputs from here on
      if (arg == option) return true;
    }
    return false;
  };
  const char* const single_only[] = {
      "-o",          "--blocks",         "--range",         "--json",
      "--set-pause", "--silence-before", "--silence-after", "--delete",
      "--invert"};
  const char* const batch_only[] = {"--format", "-j", "--force", "--report"};
  // In batch mode every single-file option is refused. Otherwise every batch-only option is
  // refused, and so is a second input; the message names the first two inputs.
  if (options.Batch()) {
    for (const char* option : single_only)
      if (given(option)) return Error{std::string(option) + " cannot be used with --out-dir"};
  } else {
    for (const char* option : batch_only)
      if (given(option)) return Error{std::string(option) + " needs --out-dir"};
    if (options.inputs.size() > 1)
      return Error{"more than one input: '" + options.inputs[0] + "' and '" + options.inputs[1] +
                   "' (several inputs need --out-dir)"};
  }
  return {};
}

}  // namespace

Result<DecodeOptions> ParseDecodeOptions(const std::vector<std::string>& args) {
  DecodeOptions options;
  const ArgumentHandlers handlers{[&](const std::string& flag) {
                                    if (flag == "--json")
                                      options.json = true;
                                    else if (flag == "--force")
                                      options.force = true;
                                    else
                                      return false;
                                    return true;
                                  },
                                  TakesValue,
                                  [&](const std::string& option, const std::string& value) {
                                    return ReadOption(option, value, options);
                                  }};
  if (const Status walked = WalkArguments(args, handlers, options.inputs, options.help); !walked)
    return walked.error();
  // --help returns before the input and mode checks, so "decode --help" needs nothing else on the
  // line.
  if (options.help) return options;
  if (options.inputs.empty()) return Error{"no input file"};
  // Runs only after every option has been read, so Batch() reflects --out-dir wherever it appears
  // among the arguments.
  if (const Status mode = CheckMode(args, options); !mode) return mode.error();
  return options;
}

}  // namespace morvandell::cli
