// The automatic levels of a decoding run, chosen by decoding: the window's "Auto" and the
// command line both call this, so both pick the same levels on the same recording.
#pragma once

#include <cstdint>

#include "common/result.h"
#include "decoder/convert.h"
#include "decoder/trigger_level.h"

namespace morvandell {

// Which of the two levels are left to the chooser. A level the caller fixed keeps its value
// (inputs.TriggerLevel, settings.IgnoreLevel) in every try.
struct LevelsToChoose {
  bool Trigger = true;
  bool Ignore = true;
};

// Chooses the levels for `decoding` from `run`, the measuring of its samples (MeasureRun). With
// the trigger fixed, the ignore level is that of the likeliest pair of bands of the run's pulse
// values. Otherwise each candidate pair (TriggerLevelCandidates, at most 8) decodes the run and
// the one with the most blocks whose checksum is right, then the fewest wrong ones, wins; ties go
// to the likelier pair. When the ignore level is left to choose and no pair decodes cleanly, each
// pair is tried again with half its ignore level: a band-limited recording weakens some short
// pulses under it. The tries share the run's pulses and write no block file.
Result<TriggerLevels> ChooseLevels(const MeasuredRun& run, const DecoderSettings& settings,
                                   const ConvertInputs& decoding, LevelsToChoose choose);

}  // namespace morvandell
