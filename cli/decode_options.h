// The options of `morvandell-cli decode`, read from the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/result.h"

namespace morvandell::cli {

struct DecodeOptions {
  std::string input;
  std::string output;      // -o: .tzx/.tap image, or .p/.bin single block; empty: none
  std::string blocks_dir;  // --blocks: every block file copied there
  std::string family = "spectrum";
  std::optional<int32_t> threshold;  // Azimut; empty: chosen from the recording
  std::optional<int32_t> trigger;    // Slevel; empty: automatic
  std::optional<int32_t> ignore;     // IgnoreLevel; empty: automatic
  int32_t method = 0;                // MeasureMethod
  int byte_start = 0;
  std::optional<std::pair<int64_t, int64_t>> range;  // samples A..B as a selection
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
    "  --threshold N|auto  silence threshold 0..255 (default auto: 140, or just above the\n"
    "                      hiss between blocks when it reaches 140)\n"
    "  --trigger N|auto    pulse value from which a pulse is a 1 bit (default auto)\n"
    "  --ignore N|auto     pulse value at or below which a pulse is noise (default auto)\n"
    "  --method NAME       surfaces (default), level or rms\n"
    "  --byte-start N      byte offset 0..7 (default 0)\n"
    "  --range A:B         decode samples A to B only, as a selection\n"
    "  --json              print the block list as JSON\n";

// Reads the arguments after "decode". An error names the option at fault.
Result<DecodeOptions> ParseDecodeOptions(const std::vector<std::string>& args);

}  // namespace morvandell::cli
