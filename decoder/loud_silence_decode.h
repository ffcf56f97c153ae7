// Decoding the silences whose sound stands clearly above the noise floor (decoder/
// loud_silences.h). A program dubbed quieter after a louder one never reaches the threshold
// the louder one set, and would be listed as one long silence: each such silence is measured
// again with its own silence threshold and levels, and what it holds replaces it in the list.
#pragma once

#include "audio/sample_store.h"
#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "common/result.h"
#include "decoder/convert.h"

namespace morvandell {

// What decoding the loud silences changed.
struct LoudSilenceOutcome {
  int silences_replaced = 0;
  // Stretches of sound in them in which no block was found, each a recording entry named in
  // `warnings`: sound the list would otherwise have called silence.
  int unread = 0;
  Warnings warnings;
  // A block file that could not be written: the list is whole but no image may be made.
  Status block_files;
};

// Runs after a decoding Convert of `decoding` filled `list` and `folder` from `store`. Each
// silence SilencesAboveNoiseFloor names is decoded on its own, as a recording of its own with
// the silence threshold ChooseSilenceThreshold picks on its samples and, under Surfaces, the
// levels ChooseLevels picks (each Spectrum block may read its own). When blocks are found, the
// entries of that decoding (silences, blocks, and the sound in which no block was found, as
// recording entries) replace the silence; with no block, the sound alone does, and a silence
// with no sound over its own threshold becomes one recording entry. A recording entry of sound
// that runs into a block beside the silence is that block's fringe (a pilot fading in) and is
// not counted; a silence holding only such fringes is kept. Keys and block files are numbered
// afresh when anything is replaced. A measuring run leaves the list as it is.
LoudSilenceOutcome DecodeLoudSilences(const SampleStore& store, const DecoderSettings& settings,
                                      const ConvertInputs& decoding, BlockList& list,
                                      const BlockFolder& folder);

}  // namespace morvandell
