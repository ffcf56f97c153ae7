// The decoding of one recording as `morvandell-cli decode` does it, for a single input and for
// each input of a batch alike: its options become a session request.
#pragma once

#include <string>

#include "cli/block_list_output.h"
#include "cli/decode_options.h"
#include "session/session.h"

namespace morvandell::cli {

// The decoder a run uses: a tape family, or a program decoder of its own.
struct DecoderChoice {
  const TapeFamily* family = nullptr;
  const ProgramDecoder* program = nullptr;
};

// How the decoding of one recording went; the list and block files are the session's.
struct DecodedRecording {
  int status = 0;     // on failure: the exit status it means (kExitUnreadableInput, ...)
  std::string error;  // on failure: what went wrong
  RunSummary summary;
  // A block file that could not be written: the list is whole, but no image may be made.
  Status block_files;
  // Stretches of sound the threshold called silence in which no block was found.
  int unread_sounds = 0;
  bool ok() const { return status == 0; }
};

// The session's request for a recording decoded as the options ask.
DecodeRequest RequestOf(const DecodeOptions& options, DecoderChoice decoder);

// Loads `input` into `session` (a batch worker reuses one, and its memory, for every recording)
// and decodes it as the options ask.
DecodedRecording DecodeRecording(const DecodeOptions& options, DecoderChoice decoder,
                                 const std::string& input, Session& session);

}  // namespace morvandell::cli
