// The options of `morvandell-cli decode`, read from the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "blocks/image_format.h"
#include "blocks/tzx_writer.h"
#include "common/result.h"
#include "decoder/conditioned_decode.h"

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
  std::vector<std::string> inputs;  // one recording; files and folders with --out-dir
  std::string output;               // -o: .tzx/.tap image, or .p/.bin single block; empty: none
  std::string blocks_dir;           // --blocks: every block file copied there
  std::string family = "spectrum";
  std::optional<int32_t> threshold;  // Azimut; empty: chosen from the recording
  std::optional<int32_t> trigger;    // Slevel; empty: automatic
  std::optional<int32_t> ignore;     // IgnoreLevel; empty: automatic
  int32_t method = 0;                // MeasureMethod
  int byte_start = 0;
  std::optional<std::pair<int64_t, int64_t>> range;  // samples A..B as a selection
  ConditionMode condition = ConditionMode::Auto;     // decoding on a conditioned copy
  // --undecoded: stretches with no block found kept in a TZX, and as which block.
  bool keep_undecoded = true;
  RecordingBlock recording_block = RecordingBlock::Direct;
  std::vector<ListEdit> edits;  // in the order given
  bool json = false;
  bool help = false;
  // The batch: set by --out-dir, which the other batch options need.
  std::string out_dir;
  ImageFormat format = ImageFormat::Tzx;  // the kind of image written for each input
  int jobs = 0;                           // -j: workers; 0 for one per core
  bool force = false;
  std::string report;  // --report: the JSON report's file; empty: none
  bool Batch() const { return !out_dir.empty(); }
};

inline constexpr const char* kDecodeUsage =
    "usage: morvandell-cli decode INPUT [options]\n"
    "       morvandell-cli decode INPUT... --out-dir DIR [batch options] [decoder options]\n"
    "  -o FILE             write FILE: .tzx, .tap or .cdt (CPC records) with the whole list,\n"
    "                      .p, .k7 or .bin (the single data block)\n"
    "  --blocks DIR        copy every block file into DIR as Block<n>.bin\n"
    "  --family NAME       spectrum (default), raw, to7, cpc, zxlr8, 5bips, basicode, zx81,\n"
    "                      zx81-pause, to7-k7 (a TO7 tape as it was recorded)\n"
    "  --threshold N|auto  silence threshold 0..255 (default auto: 140, or just above the\n"
    "                      hiss between blocks when it reaches 140)\n"
    "  --trigger N|auto    pulse value from which a pulse is a 1 bit (default auto)\n"
    "  --ignore N|auto     pulse value at or below which a pulse is noise (default auto)\n"
    "  --method NAME       surfaces (default), level or rms\n"
    "  --byte-start N      byte offset 0..7 (default 0)\n"
    "  --range A:B         decode samples A to B only, as a selection\n"
    "  --condition auto|off|on  decode again from a conditioned copy (hum, hiss and level\n"
    "                      evened out) where blocks fail (auto, the default), never, or\n"
    "                      always; the recording itself is never changed\n"
    "  --undecoded direct|csw|drop  a stretch of the tape in which no block was found (a\n"
    "                      voice, a cut block, an unknown loader) is a \"Recording\" entry,\n"
    "                      kept in a TZX as a direct recording block (direct or keep, the\n"
    "                      default: ID 15, read by emulators and tools), as a CSW recording\n"
    "                      block (csw: ID 18, TZX 1.20, which some readers refuse), or left\n"
    "                      out (drop); clicks and stretches under 50 ms join the pause\n"
    "  --json              print the block list as JSON\n"
    "batch (each INPUT a recording, or a folder searched for recordings):\n"
    "  --out-dir DIR       write one image per recording into DIR, named after the recording\n"
    "  --format tzx|tap|cdt  kind of image written (default tzx)\n"
    "  -j N                decode N recordings at a time (default: one per core)\n"
    "  --force             decode again where the image is newer than the recording\n"
    "  --report FILE       write a JSON report of every recording to FILE\n"
    "List edits, applied in the order given, before the list is printed and written:\n"
    "  --set-pause KEY:MS  give the silence KEY a pause of MS milliseconds (0..65535)\n"
    "  --silence-before KEY, --silence-after KEY\n"
    "                      insert a 3-second silence before or after the entry KEY\n"
    "  --delete KEY        leave the entry KEY out of the list (its block file stays)\n"
    "  --invert KEY        invert every bit of the block file of the data entry KEY\n";

// Reads the arguments after "decode". An error names the option at fault.
Result<DecodeOptions> ParseDecodeOptions(const std::vector<std::string>& args);

}  // namespace morvandell::cli
