// Convert: cuts the recording (or the selection) into pulses, silences and data blocks, fills
// the block list, and on a decoding run turns each block's pulses into bits, bytes and a named
// entry with its block file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/sample_store.h"
#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "common/family_code.h"
#include "common/progress.h"
#include "decoder/measure_pulses.h"
#include "decoder/sample_selection.h"

namespace morvandell {

// How pulses are found and measured (MeasureMethod).
enum MeasureMethodCode : int32_t {
  kSurfaces = 0,      // pulse = run of samples at or above the threshold; value = their sum
  kLevelTrigger = 1,  // same runs; value = their length in samples
  kRmsValue = 2,      // pulse = fall from a peak to the next trough; value = its height
};

// The decoder settings the user picks in the window (or on the command line).
struct DecoderSettings {
  int32_t MeasureMethod = kSurfaces;
  int32_t IgnoreLevel = 0;  // Surfaces: a pulse value at or below it gives no bit
  int ByteStart = 0;        // byte offset 0..7 chosen by the user
};

// What survives from run to run.
struct DecoderState {
  int32_t PulseMax = 0;  // largest pulse value of the last measuring run; 0 when none
};

enum class ConvertMode {
  MeasureOnly,  // pulses, silences and undecoded entries; no block file is written
  Decode,       // the measuring, then every data block decoded into an entry and a block file
};

// What a run is asked to do.
struct ConvertInputs {
  ConvertMode Mode = ConvertMode::MeasureOnly;
  int32_t TriggerLevel = 0;  // Surfaces: a pulse value at or above it is a 1 bit
  int32_t Threshold = 140;   // silence threshold 0..255: samples below it are silence
  // The selection to work on, its end sample left out; empty: the whole recording but its
  // last sample.
  std::optional<SampleSelection> Selection = std::nullopt;
  FamilyCode Family = FamilyCode::Spectrum;  // the decoding's family; measuring ignores it
  // Under Surfaces, a block whose checksum fails is decoded again with nearby levels
  // (RepairLevels) and keeps the first that makes its checksum hold; a Spectrum block still
  // failing then gets the bit repair (decoder/bit_repair.h).
  bool RepairBadBlocks = false;
  // Under Surfaces, each Spectrum block reads its bits with the decision (and the ignore level)
  // its own pulses show; TriggerLevel (and IgnoreLevel) serve the blocks that show none. For
  // levels the user left to the program: a tape may mix a ROM-speed loader with faster blocks.
  bool OwnBlockTrigger = false;
  bool OwnBlockIgnore = false;
  // A stretch of a Spectrum run in which no block was found is a recording entry; its pulses
  // are kept for a TZX recording block, or dropped.
  bool KeepUndecoded = true;
};

// What the level chart and the caller need from a run.
struct ConvertOutput {
  std::vector<int32_t> PulseList;  // the pulse values of the run, in order
  bool ChartRedrawn = false;       // the level chart is redrawn from PulseList
  int32_t ChartMax = 0;  // PulseMax of the run (the chart's scale; a selection run restores
                         // DecoderState::PulseMax afterwards, the chart keeps this one)
  morvandell::Warnings Warnings;  // steps that failed and were passed over
  // The block file that could not be written, which ended the decoding: no image may be made
  // from the list, which shows that block as decoded. Of kind Cancelled: the decoding was
  // stopped through its progress.
  Status BlockFileError;
};

// Runs `Convert`. Every run first deletes the block files of `folder`, then rebuilds `list`.
ConvertOutput Convert(const SampleStore& store, BlockList& list, const BlockFolder& folder,
                      const DecoderSettings& settings, DecoderState& state,
                      const ConvertInputs& inputs);

// The measuring phase of a run on its own. It depends on the samples, the threshold, the
// selection and the method only, so decodings under other levels can share one.
struct MeasuredRun {
  BlockList List;  // the silences and the undecoded entries of the data blocks
  Measurement Pulses;
  bool InRange = false;       // the selection was a working range
  bool NothingFound = false;  // Surfaces found no pulse: the decoding phase is skipped
  MeasuredSamples Samples;    // the samples measured (they belong to the store measured)
};

// `pulse_storage` is memory for the pulse list, reused when it is large enough.
MeasuredRun MeasureRun(const SampleStore& store, const DecoderSettings& settings,
                       const ConvertInputs& inputs, std::vector<int32_t> pulse_storage = {});

// `Convert` on a run MeasureRun made with the same store, threshold, selection and method:
// the same output, list, block files and state. The blocks decoded are reported to `progress`.
ConvertOutput ConvertMeasured(MeasuredRun run, BlockList& list, const BlockFolder& folder,
                              const DecoderSettings& settings, DecoderState& state,
                              const ConvertInputs& inputs, const Progress& progress = {});

// The list a decoding run on `run` under the levels of `settings` and `inputs` gives, without
// writing a block file: for judging levels.
void DecodeWithoutFiles(const MeasuredRun& run, BlockList& list, const DecoderSettings& settings,
                        const ConvertInputs& inputs);

// The bit rules a bad block is tried with under Surfaces, in order: the trigger a tenth lower
// and higher (a wave read on the wrong side of it), then the ignore level halved and 0 (short
// waves weakened under it).
std::vector<std::pair<int32_t, int32_t>> RepairLevels(int32_t trigger, int32_t ignore);

// Selects the measuring method (0, 1 or 2); any other value changes nothing. Returns whether
// the value was taken.
bool Methode(DecoderSettings& settings, int32_t SetMethode);

}  // namespace morvandell
