// morvandell-cli check: runs the adjust window's beep checker on a recording, as "Check All.",
// "Check selected." (--range) or "Tag Errors." (--tag), and prints what the window shows.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "audio/wav_reader.h"
#include "cli/argument_walk.h"
#include "cli/command_output.h"
#include "cli/number_arguments.h"
#include "editing/beep_check_text.h"
#include "editing/beep_checker.h"

namespace morvandell::cli {
namespace {

// Printed on stderr after a usage error and on stdout for --help, by way of ParsedOrDone. This
// file sets none of the defaults it names: when an option is left out, the run uses the values of
// a default-built BeepCheckSettings.
constexpr const char* kCheckUsage =
    "usage: morvandell-cli check INPUT [options]\n"
    "  --range A:B      check samples A to B only, as \"Check selected.\"\n"
    "  --beeps B0,B1    beeps of a '0' and of a '1' bit (default 4,9)\n"
    "  --gap R          longest pause in samples between two beeps of a burst (default 24)\n"
    "  --threshold T    level 0..255 a beep reaches (default 127)\n"
    "  --tag            mark every bad burst (\"Tag Errors.\") and print the marked samples\n";

// The inclusive top of --threshold: 255 is accepted and 256 is refused.
constexpr int kHighestLevel = 255;

// Filled by ParseCheckOptions. The range stays empty unless --range is given, and a run never has
// both tag and range set.
struct CheckOptions {
  std::string input;
  std::optional<std::pair<int64_t, int64_t>> range;
  BeepCheckSettings settings;
  bool tag = false;
  bool help = false;
};

// Two whole numbers around `separator`, as in "4,9" or "100:200".
std::optional<std::pair<int64_t, int64_t>> NumberPair(std::string_view text, char separator) {
  // Splits at the first separator only. In "1:2:3" the second part is "2:3", and WholeNumber
  // decides whether to accept it.
  const size_t at = text.find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  const auto first = WholeNumber(text.substr(0, at));
  const auto second = WholeNumber(text.substr(at + 1));
  // If either half is unreadable, the whole pair is empty, and the caller reports the full value
  // as typed.
  if (!first || !second) return std::nullopt;
  return std::pair{*first, *second};
}

// Builds a message that quotes the value as typed, e.g. --threshold 300 gives "bad value '300' for
// --threshold: expected 0 to 255".
Error Bad(const std::string& option, const std::string& value, const char* expected) {
  return Error{"bad value '" + value + "' for " + option + ": expected " + expected};
}

Status ReadOption(const std::string& option, const std::string& value, CheckOptions& options) {
  BeepCheckSettings& settings = options.settings;
  if (option == "--range") {
    const auto range = NumberPair(value, ':');
    // "5:2" and "100:100" are refused because B must be above A. Whether B lies inside the
    // recording can only be checked in RunCheck, once the file is loaded.
    if (!range || range->first < 0 || range->second <= range->first)
      return Bad(option, value, "A:B with 0 <= A < B");
    options.range = range;
  } else if (option == "--beeps") {
    const auto beeps = NumberPair(value, ',');
    // Only negative counts are refused, so "0,0" is accepted.
    if (!beeps || beeps->first < 0 || beeps->second < 0)
      return Bad(option, value, "two counts B0,B1");
    settings.BeepsZero = beeps->first;
    settings.BeepsOne = beeps->second;
  } else if (option == "--gap") {
    const auto gap = WholeNumber(value);
    // A gap of 0 is refused, so ResetTime is always at least 1.
    if (!gap || *gap < 1) return Bad(option, value, "a whole number of samples from 1");
    settings.ResetTime = *gap;
  } else if (option == "--threshold") {
    const auto level = WholeNumber(value);
    if (!level || *level < 0 || *level > kHighestLevel) return Bad(option, value, "0 to 255");
    // The check above keeps the value within 0..255, so narrowing it to int leaves it unchanged.
    settings.BeepThreshold = static_cast<int>(*level);
  } else {
    return Error{"unknown option " + option};
  }
  return {};
}

Result<CheckOptions> ParseCheckOptions(const std::vector<std::string>& args) {
  CheckOptions options;
  // The first handler claims only --tag as a flag. The second names the four options that take a
  // value, matching the branches of ReadOption. The third passes each option and its value to
  // ReadOption, which writes into the options this function returns.
  const ArgumentHandlers handlers{[&](const std::string& flag) {
                                    if (flag != "--tag") return false;
                                    options.tag = true;
                                    return true;
                                  },
                                  [](const std::string& option) {
                                    return option == "--range" || option == "--beeps" ||
                                           option == "--gap" || option == "--threshold";
                                  },
                                  [&](const std::string& option, const std::string& value) {
                                    return ReadOption(option, value, options);
                                  }};
  if (const Status walked = WalkArguments(args, handlers, options.input, options.help); !walked)
    return walked.error();
  // --help returns before the input check, so "check --help" works without a file.
  if (options.help) return options;
  if (options.input.empty()) return Error{"no input file"};
  // The tag path in RunCheck never reads the range, so the two options are refused together rather
  // than silently ignoring --range.
  if (options.tag && options.range) return Error{"--tag marks the whole recording: drop --range"};
  return options;
}

// Prints each run of marked samples as A:B; returns whether any sample is marked.
bool PrintMarkedRanges(const std::vector<int16_t>& marks) {
  // Each run of nonzero marks is printed once as an inclusive first:last pair. For example, marks
  // 0,1,1,0,1 print "1:2" and then "4:4". The inner while moves i to the last marked sample, and
  // the loop's ++i then passes the unmarked sample that ended the run.
  bool any = false;
  for (size_t i = 0; i < marks.size(); ++i) {
    if (!marks[i]) continue;
    const size_t first = i;
    while (i + 1 < marks.size() && marks[i + 1]) ++i;
    std::printf("%zu:%zu\n", first, i);
    any = true;
  }
  return any;
}

}  // namespace

int RunCheck(const std::vector<std::string>& args) {
  const Result<CheckOptions> parsed = ParseCheckOptions(args);
  if (const std::optional<int> done = ParsedOrDone(parsed, kCheckUsage)) return *done;
  const CheckOptions& options = parsed.value();
  SampleStore store;
  const Status loaded = LoadSamples(options.input, store);
  if (!loaded) return Fail(kExitUnreadableInput, loaded.error().message);

  // The exit status depends only on whether any sample ended up marked: kExitBadBurst if at least
  // one is, kExitOk if none.
  if (options.tag) {
    TagBeepErrors(store.WaveData, options.settings, store.ErrorMarks);
    return PrintMarkedRanges(store.ErrorMarks) ? kExitBadBurst : kExitOk;
  }
  SampleRange range = WholeRecordingRange(store.WaveData.size());
  if (options.range) {
    const auto [first, last] = *options.range;
    // This bound needs the loaded recording. The lower bound of 0 was already checked during
    // parsing.
    if (last > store.HighestIndex())
      return UsageError("--range ends at " + std::to_string(last) + ", beyond the last sample " +
                            std::to_string(store.HighestIndex()),
                        kCheckUsage);
    // For example, --range 0:500 checks samples 1 to 500.
    range = {std::max<int64_t>(first, 1), last};  // 0 means "not set"
  }
  const BeepCheckResult result = CheckBeeps(store.WaveData, range, options.settings);
  const std::string caption = BeepCheckCaption(result);
  if (result.passed) {
    std::printf("%s\n", caption.c_str());
    return kExitOk;
  }
  // The graph draws a start of -1 from sample 0.
  std::printf("%sat sample %lld\n", caption.c_str(),
              static_cast<long long>(std::max<int64_t>(result.view_start, 0)));
  // kExitBadBurst has the same value, 3, as kExitNoData.
  return kExitBadBurst;
}

}  // namespace morvandell::cli
