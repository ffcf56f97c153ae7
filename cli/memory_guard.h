// One recording's decoding with running out of memory turned into that recording's error, so a
// batch goes on with the next recording and a single decode reports it like any other failure.
#pragma once

#include <string>

#include "cli/recording_decode.h"

namespace morvandell::cli {

// DecodeRecording, or on std::bad_alloc a failure (status kExitUnreadableInput) naming the
// recording and the memory its decoding asks for. The worker's buffers are given back to the
// system then, so that the next recording starts with nothing held.
DecodedRecording DecodeWithinMemory(const DecodeOptions& options, DecoderChoice decoder,
                                    const std::string& input, DecodeBuffers& buffers);

}  // namespace morvandell::cli
