// The table, JSON report and exit status of a batch decode.
#include "cli/batch_report.h"

#include <algorithm>

#include "cli/commands.h"
#include "cli/terminal_text.h"

namespace morvandell::cli {

// These texts appear both in the table and as the "status" field of the JSON report.
const char* StatusText(InputStatus status) {
  switch (status) {
    case InputStatus::NotStarted:
      return "not started";
    case InputStatus::Skipped:
      return "skipped";
    case InputStatus::Decoded:
      return "decoded";
    case InputStatus::SomeBad:
      return "some blocks BAD";
    case InputStatus::NothingDecoded:
      return "nothing decoded";
    case InputStatus::Unreadable:
      return "unreadable";
    case InputStatus::NotWritten:
      return "not written";
    case InputStatus::NotSearched:
      return "not searched";
  }
  // Reached only for a value that is none of the enumerators.
  return "";
}

// The checks run from the gravest status down, so one NotWritten among five SomeBad gives
// kExitWriteFailed; NotStarted, Skipped and Decoded add nothing, and an empty list gives kExitOk.
int BatchExitStatus(const std::vector<InputResult>& results) {
  const auto any = [&](InputStatus status) {
    return std::ranges::any_of(results, [&](const InputResult& r) { return r.status == status; });
  };
  if (any(InputStatus::NotWritten)) return kExitWriteFailed;
  if (any(InputStatus::SomeBad)) return kExitSomeBad;
  if (any(InputStatus::NothingDecoded)) return kExitNoData;
  if (any(InputStatus::Unreadable) || any(InputStatus::NotSearched)) return kExitUnreadableInput;
  return kExitOk;
}

void PrintBatchTable(const std::vector<InputResult>& results, std::FILE* out) {
  std::vector<std::string> names;
  // Names are made terminal-safe once, before the widths are measured, so the column fits the text
  // actually printed.
  for (const InputResult& result : results) names.push_back(TerminalSafe(result.input));
  // At least 5, the width of the "Input" heading; a name's width is its length in bytes.
  size_t width = 5;
  for (const std::string& name : names) width = std::max(width, name.size());
  const int name_width = static_cast<int>(width);
  std::fprintf(out, "%-*s  %-15s  %4s  %4s  %4s  %8s\n", name_width, "Input", "Status", "OK", "BAD",
               "REC", "Time");
  // Indexed by the enumerator's value; kInputStatusCount is one past the last enumerator, so every
  // status has a slot.
  int counts[kInputStatusCount] = {};
  for (size_t i = 0; i < results.size(); ++i) {
    const InputResult& result = results[i];
    ++counts[static_cast<int>(result.status)];
    // The time is "%7.2f" plus an "s", filling the eight columns of the "Time" heading.
    std::fprintf(out, "%-*s  %-15s  %4d  %4d  %4d  %7.2fs\n", name_width, names[i].c_str(),
                 StatusText(result.status), result.ok_blocks, result.bad_blocks, result.recordings,
                 result.seconds);
  }
  // Only statuses that occurred are listed, in enum order, for example "12 recordings: 10 decoded,
  // 2 skipped".
  std::fprintf(out, "%zu recordings:", results.size());
  const char* separator = " ";
  for (int status = 0; status < kInputStatusCount; ++status) {
    if (counts[status] == 0) continue;
    std::fprintf(out, "%s%d %s", separator, counts[status],
                 StatusText(static_cast<InputStatus>(status)));
    separator = ", ";
  }
  std::fprintf(out, "\n");
}

std::string BatchReportJson(const std::vector<InputResult>& results, bool interrupted) {
  // The exit status in the report comes from BatchExitStatus over the same results.
  std::string json = "{\n  \"interrupted\": " + std::string(interrupted ? "true" : "false") +
                     ",\n  \"exit_status\": " + std::to_string(BatchExitStatus(results)) +
                     ",\n  \"inputs\": [";
  // The first entry is preceded by a newline only and each later one by ",\n", so no comma trails;
  // with no results the array is "[\n  ]".
  const char* separator = "\n";
  for (const InputResult& result : results) {
    char seconds[32];
    // Seconds are written with three decimals and no quotes, as a JSON number.
    std::snprintf(seconds, sizeof seconds, "%.3f", result.seconds);
    json += separator;
    json += "    {\"input\": " + JsonString(result.input) +
            ", \"output\": " + JsonString(result.output) +
            ", \"status\": " + JsonString(StatusText(result.status)) +
            ", \"message\": " + JsonString(result.message) + ", \"seconds\": " + seconds +
            ",\n     \"family\": " + JsonString(result.summary.family) +
            ", \"threshold\": " + std::to_string(result.summary.threshold) +
            ", \"trigger\": " + JsonNumberOrNull(result.summary.trigger) +
            ", \"ignore\": " + JsonNumberOrNull(result.summary.ignore) +
            ", \"ok_blocks\": " + std::to_string(result.ok_blocks) +
            ", \"bad_blocks\": " + std::to_string(result.bad_blocks) +
            ", \"recordings\": " + std::to_string(result.recordings) + ",\n     \"warnings\": [";
    const char* comma = "";
    for (const std::string& warning : result.summary.warnings) {
      json += comma + JsonString(warning);
      comma = ", ";
    }
    json += "],\n     \"blocks\": [";
    // Each block goes on its own indented line; a recording with no blocks gives "[]".
    comma = "\n       ";
    for (const BlockEntry& entry : result.list) {
      json += comma + BlockJson(entry);
      comma = ",\n       ";
    }
    json += "]}";
    separator = ",\n";
  }
  return json + "\n  ]\n}\n";
}

}  // namespace morvandell::cli
