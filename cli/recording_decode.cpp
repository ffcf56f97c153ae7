// One recording through the session's decoding, from its file to its block list and files.
#include "cli/recording_decode.h"

#include "cli/commands.h"
#include "decoder/channel_by_decoding.h"

namespace morvandell::cli {

// Every request asks for channel choice by decoding; the tape or program decoder comes from
// `decoder` and the rest from the options as given.
DecodeRequest RequestOf(const DecodeOptions& options, DecoderChoice decoder) {
  DecodeRequest request{.Family = decoder.family,
                        .Program = decoder.program,
                        .Threshold = options.threshold,
                        .Trigger = options.trigger,
                        .Ignore = options.ignore,
                        .Condition = options.condition,
                        .KeepUndecoded = options.keep_undecoded,
                        .ChannelByDecoding = true};
  // Without --range the request keeps its default Range; with it the pair is copied as it stands,
  // and DecodeRecording has already checked its end against the loaded recording.
  if (options.range) request.Range = SampleRange{options.range->first, options.range->second};
  return request;
}

namespace {

// Keeps whatever the summary already holds, so a failed recording is still reported with its input
// and family.
DecodedRecording Failed(DecodedRecording recording, int status, std::string error) {
  recording.status = status;
  recording.error = std::move(error);
  return recording;
}

// A recording that loaded but gave nothing still names the threshold and channel it was tried
// with.
DecodedRecording FailedLoaded(DecodedRecording recording, const DecodeOptions& options,
                              DecoderChoice decoder, const Session& session, int status,
                              std::string error) {
  // A given threshold is reported as it is; an automatic one is worked out from the request and
  // the loaded wave data, so the summary names a threshold even though no decoding ran.
  recording.summary.threshold =
      options.threshold ? *options.threshold
                        : ChosenThreshold(RequestOf(options, decoder), session.Store().WaveData);
  recording.summary.channel = LoadedChannelName(session.Store().Info);
  return Failed(std::move(recording), status, std::move(error));
}

}  // namespace

DecodedRecording DecodeRecording(const DecodeOptions& options, DecoderChoice decoder,
                                 const std::string& input, Session& session) {
  DecodedRecording recording;
  // Threshold 0 stands for an automatic one until the report gives the one used. A load failure
  // uses Failed, not FailedLoaded, because no loaded store exists to ask for a threshold or
  // channel.
  recording.summary = {input, options.family, options.threshold.value_or(0), {}, {}, {}, {}};
  if (const Result<Changes> loaded = session.Load(input); !loaded)
    return Failed(std::move(recording), kExitUnreadableInput, loaded.error().message);
  // Only the end of the range is checked here: with a highest index of 1000 and --range 1:2000 the
  // message reads "--range ends at 2000, beyond the last sample 1000".
  const int64_t highest = session.Store().HighestIndex();
  if (options.range && options.range->second > highest)
    return FailedLoaded(std::move(recording), options, decoder, session, kExitUsage,
                        "--range ends at " + std::to_string(options.range->second) +
                            ", beyond the last sample " + std::to_string(highest));
  // The block folder is opened after loading and before decoding; failing to open it counts as a
  // write failure, not as missing data.
  if (const Status opened = session.OpenBlockFolder(); !opened)
    return FailedLoaded(std::move(recording), options, decoder, session, kExitWriteFailed,
                        opened.error().message);
  // The settings are built afresh for each recording, with only the measuring method and byte
  // start taken from the options, so a reused session gets the same settings for every input.
  DecoderSettings settings;
  settings.MeasureMethod = options.method;
  settings.ByteStart = options.byte_start;
  session.SetSettings(settings);

  Result<DecodeReport> decoded = session.Decode(RequestOf(options, decoder));
  if (!decoded)
    return FailedLoaded(std::move(recording), options, decoder, session, kExitNoData,
                        decoded.error().message);
  DecodeReport& report = decoded.value();
  recording.summary.threshold = report.Threshold;
  recording.summary.trigger = report.Trigger;
  recording.summary.ignore = report.Ignore;
  recording.summary.channel = report.Channel;
  recording.summary.warnings = std::move(report.Warnings);
  // A failed block write does not set `status`: the recording stays ok() with its whole list, and
  // only this Status tells that no image may be made.
  recording.block_files = report.BlockFiles;
  recording.unread_sounds = report.UnreadSounds;
  return recording;
}

}  // namespace morvandell::cli
