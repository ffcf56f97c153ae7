// Decoding on a conditioned copy (decoder/conditioning.h). After a plain decoding, the stretches
// of the recording whose blocks failed are conditioned and decoded again, and a stretch's new
// blocks replace its old ones when more of their checksums hold. Only those stretches are
// conditioned, so a recording that decodes cleanly costs nothing more.
#pragma once

#include <cstdint>
#include <string>

#include "audio/sample_store.h"
#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "common/progress.h"
#include "common/result.h"
#include "decoder/convert.h"

namespace morvandell {

enum class ConditionMode {
  Auto,  // condition the stretches whose blocks fail (all of it when no block decodes)
  Off,   // never
  On,    // decode the whole range from a conditioned copy
};

// The words that name the modes on the command line ("auto", "off", "on"); false for others.
bool ParseConditionMode(const std::string& word, ConditionMode& mode);

// What conditioning changed.
struct ConditioningOutcome {
  int stretches_tried = 0;
  int stretches_replaced = 0;
  // A block file that could not be written: the list is whole but no image may be made.
  Status block_files;
  // The progress asked to stop: the list and the block files may be part-way rewritten.
  bool stopped = false;
};

// Runs after a decoding Convert of `decoding` filled `list` and `folder` from `store`. Under
// Auto, each stretch between blocks whose checksum holds that has a failed block or a recording
// entry (signal in which no block was found: a voice, or a block the hiss hid) is conditioned
// and decoded on its own, or the whole range when no checksum holds (unless the list holds
// only silence), with the silence threshold and the levels chosen on the copy; under On the
// whole range is. The copy's blocks replace the stretch's entries (Auto: only when more of
// their checksums hold), their RepairedWith saying "conditioned copy" and the levels. Keys and
// block files are numbered afresh when anything is replaced. Surfaces only: other methods
// leave the list as it is. Reports to `progress` through each stretch, in shares of the
// samples conditioned.
ConditioningOutcome ConditionBadStretches(const SampleStore& store, const DecoderSettings& settings,
                                          const ConvertInputs& decoding, ConditionMode mode,
                                          BlockList& list, const BlockFolder& folder,
                                          const Progress& progress = {});

}  // namespace morvandell
