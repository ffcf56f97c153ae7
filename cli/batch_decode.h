// `morvandell-cli decode INPUT... --out-dir DIR`: many recordings decoded side by side, each
// worker with its own sample store, block list and block folder.
#pragma once

#include "cli/decode_options.h"
#include "cli/recording_decode.h"

namespace morvandell::cli {

// Decodes every input of the batch and returns the exit status of the whole run.
int RunBatchDecode(const DecodeOptions& options, DecoderChoice decoder);

}  // namespace morvandell::cli
