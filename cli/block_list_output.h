// How `morvandell-cli decode` prints the block list: a table, or JSON.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "blocks/block_list.h"
#include "common/result.h"

namespace morvandell::cli {

// What the run used, printed with the list.
struct RunSummary {
  std::string input;
  std::string family;
  int32_t threshold = 0;
  std::optional<int32_t> trigger;  // empty when the method has no trigger level
  std::optional<int32_t> ignore;
  std::string channel;  // the channel decoded: "mono", "left", "right" or "mix"
  Warnings warnings;
};

// m:ss.mmm of a recording sample, or "" for -1.
std::string StartTimeText(int64_t sample);

// A text as a JSON string, quotes and escapes included. Control characters (C0, DEL, C1) and
// bytes that are no part of well-formed UTF-8 are written as \u00NN, so the JSON is valid UTF-8
// whatever the text holds, and a byte of another encoding reads as its Latin-1 character.
std::string JsonString(const std::string& text);
// A number, or null.
std::string JsonNumberOrNull(const std::optional<int32_t>& value);
// One entry of the list as a JSON object on one line.
std::string BlockJson(const BlockEntry& entry);

// The table; a block repaired with other levels shows its check with a '*'.
void PrintTable(const BlockList& list, std::FILE* out);
void PrintJson(const BlockList& list, const RunSummary& summary, std::FILE* out);

}  // namespace morvandell::cli
