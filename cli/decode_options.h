// The options of `morvandell-cli decode`, read from the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/result.h"

namespace morvandell::cli {

// A change to the decoded block list, made before the list is printed and written. Entries are
// named by their keys as the table and the JSON show them (SIL3, DTA1).
enum class ListEditKind { SetPause, SilenceBefore, SilenceAfter, Delete, Invert };

struct ListEdit {
  ListEditKind kind = ListEditKind::Delete;
  std::string key;
  int64_t pause_ms = 0;  // SetPause only
};

struct DecodeOptions {
  std::string input;
  std::string output;      // -o: .tzx/.tap image, or .p/.bin single block; empty: none
  std::string blocks_dir;  // --blocks: every block file copied there
  std::string family = "spectrum";
  int32_t threshold = 140;         // Azimut
  std::optional<int32_t> trigger;  // Slevel; empty: automatic
  std::optional<int32_t> ignore;   // IgnoreLevel; empty: automatic
  int32_t method = 0;              // MeasureMethod
  int byte_start = 0;
  std::optional<std::pair<int64_t, int64_t>> range;  // samples A..B as a selection
  std::vector<ListEdit> edits;                       // in the order given
  bool json = false;
  bool help = false;
};

inline constexpr const char* kDecodeUsage =
    "usage: morvandell-cli decode INPUT [options]\n"
    "  -o FILE             write FILE: .tzx or .tap (the whole list), .p or .bin (the single\n"
    "                      data block)\n"
    "  --blocks DIR        copy every block file into DIR as Block<n>.bin\n"
    "  --family NAME       spectrum (default), raw, to7, cpc, zxlr8, 5bips, basicode, zx81,\n"
    "                      zx81-pause\n"
    "  --threshold N       silence threshold 0..255 (default 140)\n"
    "  --trigger N|auto    pulse value from which a pulse is a 1 bit (default auto)\n"
    "  --ignore N|auto     pulse value at or below which a pulse is noise (default auto)\n"
    "  --method NAME       surfaces (default), level or rms\n"
    "  --byte-start N      byte offset 0..7 (default 0)\n"
    "  --range A:B         decode samples A to B only, as a selection\n"
    "  --json              print the block list as JSON\n"
    "List edits, applied in the order given, before the list is printed and written:\n"
    "  --set-pause KEY:MS  give the silence KEY a pause of MS milliseconds (0..65535)\n"
    "  --silence-before KEY, --silence-after KEY\n"
    "                      insert a 3-second silence before or after the entry KEY\n"
    "  --delete KEY        leave the entry KEY out of the list (its block file stays)\n"
    "  --invert KEY        invert every bit of the block file of the data entry KEY\n";

// Reads the arguments after "decode". An error names the option at fault.
Result<DecodeOptions> ParseDecodeOptions(const std::vector<std::string>& args);

}  // namespace morvandell::cli
