// The automatic levels of a decoding run, chosen by decoding: the window's "Auto" and the
// command line both call this, so both pick the same levels on the same recording.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "audio/sample_store.h"
#include "blocks/block_folder.h"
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

// The pulse values a measuring run over the samples of `decoding` gives. It runs on a list of
// its own; the block files of `scratch` are deleted.
std::vector<int32_t> MeasurePulseValues(const SampleStore& store, const DecoderSettings& settings,
                                        const ConvertInputs& decoding, const BlockFolder& scratch);

// Chooses the levels for `decoding` from the pulse values of its samples. With the trigger
// fixed, the ignore level is that of the likeliest pair of bands. Otherwise each candidate pair
// (TriggerLevelCandidates, at most 8) is decoded and the one with the most blocks whose checksum
// is right, then the fewest wrong ones, wins; ties go to the likelier pair. When the ignore
// level is left to choose and no pair decodes cleanly, each pair is tried again with half its
// ignore level: a band-limited recording weakens some short pulses under it. The tries decode
// into a list of their own and the block files of `scratch`; the caller's list is untouched.
Result<TriggerLevels> ChooseLevels(std::span<const int32_t> pulse_values, const SampleStore& store,
                                   const DecoderSettings& settings, const ConvertInputs& decoding,
                                   LevelsToChoose choose, const BlockFolder& scratch);

}  // namespace morvandell
