// Out of memory while decoding one recording.
#include "cli/memory_guard.h"

#include <new>

#include "cli/commands.h"

namespace morvandell::cli {
namespace {

// Bytes a decoding holds per sample of the store: the samples, the pulse list (a pulse is at
// least two samples, four bytes each) and, when conditioning may run, its copy.
constexpr size_t kDecodingBytesPerSample = 1 + 2;
constexpr size_t kConditioningBytesPerSample = 5;
constexpr size_t kMegabyte = 1'000'000;

std::string OutOfMemoryMessage(const DecodeOptions& options, const std::string& input,
                               size_t samples) {
  std::string message = "not enough memory to decode '" + input + "'";
  if (samples == 0) return message;
  const size_t per_sample =
      kDecodingBytesPerSample +
      (options.condition == ConditionMode::Off ? 0 : kConditioningBytesPerSample);
  return message + ": its " + std::to_string(samples) + " samples need up to about " +
         std::to_string(samples * per_sample / kMegabyte + 1) + " MB";
}

}  // namespace

DecodedRecording DecodeWithinMemory(const DecodeOptions& options, DecoderChoice decoder,
                                    const std::string& input, DecodeBuffers& buffers) {
  try {
    return DecodeRecording(options, decoder, input, buffers);
  } catch (const std::bad_alloc&) {
    // The loaded samples went back to the buffers while the decoding unwound.
    const size_t samples = buffers.load.kept.size();
    buffers = DecodeBuffers{};
    DecodedRecording failed;
    failed.summary = {input, options.family, options.threshold.value_or(0), {}, {}, {}, {}};
    failed.status = kExitUnreadableInput;
    failed.error = OutOfMemoryMessage(options, input, samples);
    return failed;
  }
}

}  // namespace morvandell::cli
