// The decoding of one recording as `morvandell-cli decode` does it, for a single input and for
// each input of a batch alike: load, measure, choose the levels left to auto, Convert.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "audio/sound_decoding.h"
#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "blocks/tape_image.h"
#include "cli/block_list_output.h"
#include "cli/decode_options.h"
#include "cli/interrupt.h"
#include "decoder/tape_families.h"

namespace morvandell::cli {

// The decoder a run uses: a tape family, or a program decoder of its own.
struct DecoderChoice {
  const TapeFamily* family = nullptr;
  const ProgramDecoder* program = nullptr;
};

// What one recording gave. The sample store is gone by then: only the list and the block files
// outlive the decoding, so a worker holds one recording's samples at a time.
struct DecodedRecording {
  int status = 0;     // on failure: the exit status it means (kExitUnreadableInput, ...)
  std::string error;  // on failure: what went wrong
  BlockList list;
  // Declared first so that the folder is removed before it leaves the cleanup list.
  std::optional<CleanupRegistration> registration;
  std::optional<BlockFolder> folder;
  RunSummary summary;
  // A block file that could not be written: the list is whole, but no image may be made.
  Status block_files;
  bool ok() const { return status == 0; }
};

// Memory a worker keeps from one recording to the next, so that a batch does not ask the system
// for a fresh store and pulse list (and clear their pages) for every recording.
struct DecodeBuffers {
  LoadBuffers load;
  std::vector<int32_t> pulses;
};

DecodedRecording DecodeRecording(const DecodeOptions& options, DecoderChoice decoder,
                                 const std::string& input, DecodeBuffers& buffers);

// The data entries whose block file is there, in list order.
std::vector<const BlockEntry*> BlocksWithFiles(const BlockList& list, const BlockFolder& folder);

// Builds the TZX or TAP image of the list and writes it to `path` atomically; the writer's
// warnings go to `warnings`.
Status WriteImage(ImageFormat format, const BlockList& list, const BlockFolder& folder,
                  const std::string& path, Warnings& warnings);

}  // namespace morvandell::cli
