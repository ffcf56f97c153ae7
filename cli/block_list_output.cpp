// Block list table and JSON of `morvandell-cli decode`.
#include "cli/block_list_output.h"

#include <algorithm>

#include "audio/sample_store.h"
#include "blocks/block_texts.h"
#include "cli/terminal_text.h"
#include "common/utf8.h"

namespace morvandell::cli {
namespace {

// Width of a column in characters; names are UTF-8, so count the lead bytes only.
size_t DisplayWidth(const std::string& text) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): "Café", 5 bytes, counts as
  // 4. Each character counts as one column, whatever its width on screen.
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Pads up to `width`; text already as wide or wider is returned whole, never cut.
std::string Padded(const std::string& text, size_t width) {
  const size_t shown = DisplayWidth(text);
  return text + std::string(width > shown ? width - shown : 0, ' ');
}

void AppendJsonEscape(std::string& out, unsigned char code) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\u%04x", code);
  out += escape;
}

}  // namespace

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    // Zero when no complete UTF-8 sequence starts at `i`; the escape branch below relies on that.
    const size_t length = Utf8SequenceLength(text, i);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F || length == 0) {
      // A control character, or a byte of no UTF-8 sequence (a file name in another encoding):
      // \u00NN keeps the JSON valid and reads as the byte's Latin-1 character.
      AppendJsonEscape(out, byte);
    } else if (byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // A C1 control (U+0080..U+009F): valid JSON, but a terminal showing the file acts on it.
      AppendJsonEscape(out, static_cast<unsigned char>(text[i + 1]));
      // Together with the `++i` below, this steps over both bytes of the C1 sequence.
      ++i;
    } else {
      // A valid sequence is copied unchanged and skipped as a whole; `continue` avoids the
      // one-byte step below.
      out.append(text, i, length);
      i += length;
      continue;
    }
    // Every escaped case so far took exactly one byte.
    ++i;
  }
  return out + "\"";
}

std::string JsonNumberOrNull(const std::optional<int32_t>& value) {
  // An absent level is written as null rather than as a number.
  return value ? std::to_string(*value) : "null";
}

// A block's measured timings in T-states, or null.
std::string TimingsJson(const BlockEntry& entry) {
  // Timings exist only for blocks that were measured; otherwise the field is null.
  const std::optional<BlockTimings>& timings = entry.Timings;
  if (!timings) return "null";
  return "{\"pilot\": " + std::to_string(timings->Pilot) +
         ", \"pilot_pulses\": " + std::to_string(timings->PilotPulses) +
         ", \"sync1\": " + std::to_string(timings->Sync1) +
         ", \"sync2\": " + std::to_string(timings->Sync2) +
         ", \"zero\": " + std::to_string(timings->Zero) +
         ", \"one\": " + std::to_string(timings->One) +
         ", \"turbo\": " + (entry.IsTurbo() ? "true" : "false") + "}";
}

// null; the levels' text when only the levels mended the block; otherwise the bits changed,
// with the levels too when they were changed first.
std::string RepairJson(const BlockEntry& entry) {
  // With no bits changed, the result is the levels' text if only the levels mended the block, else
  // null.
  if (!entry.RepairedBits)
    return entry.RepairedWith.empty() ? std::string("null") : JsonString(entry.RepairedWith);
  const BitRepair& bits = *entry.RepairedBits;
  std::string json = "{\"bits\": [";
  for (size_t i = 0; i < bits.Flipped.size(); ++i)
    json += (i ? ", " : "") + JsonString(bits.Flipped[i]);
  json += "]";
  if (!bits.Inserted.empty()) json += ", \"inserted\": " + JsonString(bits.Inserted);
  if (!bits.Dropped.empty()) json += ", \"dropped\": " + JsonString(bits.Dropped);
  if (!entry.RepairedWith.empty()) json += ", \"levels\": " + JsonString(entry.RepairedWith);
  return json + "}";
}

std::string MergedJson(const BlockEntry& entry) {
  if (entry.MergedFrom.empty()) return "null";
  std::string json = "[";
  for (size_t i = 0; i < entry.MergedFrom.size(); ++i)
    json += (i ? ", " : "") + std::to_string(entry.MergedFrom[i]);
  return json + "]";
}

// The bits the tape plays of a decoded block's last byte (8: all), or null.
std::string LastByteBitsJson(const BlockEntry& entry) {
  // With no bytes decoded there is no last byte, so null; otherwise its bit count, 8 for a whole
  // byte.
  return entry.ByteCount ? std::to_string(entry.LastByteBits) : "null";
}

std::string BlockJson(const BlockEntry& entry) {
  // The text fields use the same helpers as PrintTable, so the table and the JSON agree; only the
  // key, samples and nested objects are JSON-only.
  return "{\"key\": " + JsonString(entry.Key) + ", \"type\": " + JsonString(TypeText(entry)) +
         ", \"codes\": " + JsonString(CodesText(entry)) +
         ", \"name\": " + JsonString(NameText(entry)) +
         ", \"length\": " + JsonString(LengthText(entry)) +
         ", \"tag\": " + JsonString(TagText(entry)) +
         ", \"check\": " + JsonString(CheckText(entry.Check)) +
         ", \"doubt\": " + (entry.Doubt.empty() ? std::string("null") : JsonString(entry.Doubt)) +
         ", \"first_sample\": " + std::to_string(entry.FirstSample) +
         ", \"last_sample\": " + std::to_string(entry.LastSample) +
         ", \"start\": " + JsonString(StartTimeText(entry.FirstSample)) +
         ", \"repaired_with\": " + RepairJson(entry) + ", \"merged_from\": " + MergedJson(entry) +
         ", \"timings\": " + TimingsJson(entry) +
         ", \"last_byte_bits\": " + LastByteBitsJson(entry) + "}";
}

std::string StartTimeText(int64_t sample) {
  // A negative sample gives an empty start, a blank table cell and "" in the JSON.
  if (sample < 0) return "";
  // Truncated to whole milliseconds: at R samples a second, sample 90.5 × R is 90500 ms,
  // "1:30.500".
  const int64_t ms = sample * 1000 / kStoreRate;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld.%03lld", static_cast<long long>(ms / 60000),
                static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms % 1000));
  return text;
}

void PrintTable(const BlockList& list, std::FILE* out) {
  std::vector<std::vector<std::string>> rows = {
      {"#", "Type", "Codes", "Name", "Length", "Check", "Start"}};
  // The table numbers blocks from 1 in list order; the JSON identifies them by key instead.
  size_t position = 0;
  for (const BlockEntry& entry : list)
    rows.push_back({std::to_string(++position), TypeText(entry), CodesText(entry),
                    TerminalSafe(NameText(entry)), LengthText(entry),
                    std::string(CheckText(entry.Check)) + (Repaired(entry) ? "*" : ""),
                    StartTimeText(entry.FirstSample)});
  // Widths are taken over every row, heading included, so no column is narrower than its heading.
  std::vector<size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows)
    for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], DisplayWidth(row[c]));
  for (const auto& row : rows) {
    std::string line;
    // Each column is padded to its widest cell plus two spaces of gap.
    for (size_t c = 0; c < row.size(); ++c) line += Padded(row[c], widths[c] + 2);
    // Trims the padding after the last column; the "#" column is never empty, so the line is never
    // erased entirely.
    line.erase(line.find_last_not_of(' ') + 1);
    std::fprintf(out, "%s\n", line.c_str());
  }
}

void PrintJson(const BlockList& list, const RunSummary& summary, std::FILE* out) {
  // JsonString escapes control characters, so the JSON needs no TerminalSafe step, unlike the
  // table's names.
  std::fprintf(out, "{\n  \"input\": %s,\n  \"family\": %s,\n  \"threshold\": %d,\n",
               JsonString(summary.input).c_str(), JsonString(summary.family).c_str(),
               summary.threshold);
  std::fprintf(out, "  \"trigger\": %s,\n  \"ignore\": %s,\n  \"channel\": %s,\n  \"blocks\": [",
               JsonNumberOrNull(summary.trigger).c_str(), JsonNumberOrNull(summary.ignore).c_str(),
               JsonString(summary.channel).c_str());
  // The same separator pattern as the report: no trailing comma, and "[\n  ]" for an empty list.
  const char* separator = "\n";
  for (const BlockEntry& entry : list) {
    std::fprintf(out, "%s    %s", separator, BlockJson(entry).c_str());
    separator = ",\n";
  }
  std::fprintf(out, "\n  ],\n  \"warnings\": [");
  separator = "";
  for (const std::string& warning : summary.warnings) {
    std::fprintf(out, "%s%s", separator, JsonString(warning).c_str());
    separator = ", ";
  }
  std::fprintf(out, "]\n}\n");
}

}  // namespace morvandell::cli
