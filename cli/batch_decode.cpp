// The batch: a shared counter hands the recordings out to the workers in order; a worker stops
// taking new ones once Ctrl+C has come, and finishes the one it holds, so every image on disk is
// complete (written atomically) and every block folder is removed.
#include "cli/batch_decode.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <new>
#include <thread>

#include "cli/batch_inputs.h"
#include "cli/batch_progress.h"
#include "cli/batch_report.h"
#include "cli/commands.h"
#include "cli/interrupt.h"
#include "cli/memory_guard.h"
#include "cli/output_collisions.h"
#include "cli/terminal_text.h"
#include "common/atomic_file.h"

namespace morvandell::cli {
namespace {

InputStatus FailureStatus(int exit_status) {
  if (exit_status == kExitUnreadableInput) return InputStatus::Unreadable;
  if (exit_status == kExitWriteFailed) return InputStatus::NotWritten;
  return InputStatus::NothingDecoded;
}

// Decodes one recording and writes its image; the result tells how it went.
InputResult DecodeItem(const DecodeOptions& options, DecoderChoice decoder, const BatchItem& item,
                       Session& session) {
  InputResult result;
  result.input = item.input;
  result.output = item.output;
  result.summary.family = options.family;
  result.summary.threshold = options.threshold.value_or(0);
  if (!item.unsearchable.empty()) {
    result.status = InputStatus::NotSearched;
    result.message = item.unsearchable;
    return result;
  }
  if (!options.force && OutputIsCurrent(item)) {
    result.status = InputStatus::Skipped;
    return result;
  }
  DecodedRecording recording = DecodeWithinMemory(options, decoder, item.input, session);
  result.summary = std::move(recording.summary);
  if (!recording.ok()) {
    result.status = FailureStatus(recording.status);
    result.message = std::move(recording.error);
    return result;
  }
  if (!recording.block_files) {
    // No image is made without every block the list shows as decoded.
    result.status = InputStatus::NotWritten;
    result.message = recording.block_files.error().message;
    return result;
  }
  result.list = session.Blocks();
  for (const BlockEntry& entry : result.list) {
    result.ok_blocks += entry.Check == BlockCheck::Ok;
    result.bad_blocks += entry.Check == BlockCheck::Bad;
    result.recordings += entry.Recording;
  }
  if (session.BlocksWithFiles().empty()) {
    result.status = InputStatus::NothingDecoded;
    result.message = "no data block was decoded";
    return result;
  }
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(item.output).parent_path(), error);
  const Status written =
      error ? Status(Error{"cannot make the folder of " + item.output + ": " + error.message()})
            : session.ExportImage(item.output, result.summary.warnings, options.recording_block);
  if (!written) {
    result.status = InputStatus::NotWritten;
    result.message = written.error().message;
    return result;
  }
  // Sound left unread where the list shows silence counts as a BAD block does.
  const bool some_bad = result.bad_blocks > 0 || recording.unread_sounds > 0;
  result.status = some_bad ? InputStatus::SomeBad : InputStatus::Decoded;
  return result;
}

// DecodeItem; running out of memory past the decoding itself (making the image) fails the one
// recording too.
InputResult DecodeItemWithinMemory(const DecodeOptions& options, DecoderChoice decoder,
                                   const BatchItem& item, Session& session) {
  try {
    return DecodeItem(options, decoder, item, session);
  } catch (const std::bad_alloc&) {
    session.ReleaseMemory();
    InputResult result;
    result.input = item.input;
    result.output = item.output;
    result.status = InputStatus::Unreadable;
    result.message = "not enough memory to decode '" + item.input + "'";
    return result;
  }
}

// No image may replace a recording of the run, nor the report any of them.
Status RefuseOverwrites(const std::vector<BatchItem>& items, const std::string& report) {
  std::vector<RunFile> inputs;
  std::vector<RunFile> outputs;
  for (const BatchItem& item : items) {
    if (!item.unsearchable.empty()) continue;
    inputs.push_back({item.input, "the input"});
    outputs.push_back({item.output, "the image"});
  }
  if (!report.empty()) outputs.push_back({report, "--report"});
  return RefuseOverwrites(inputs, outputs, "");
}

void Work(const DecodeOptions& options, DecoderChoice decoder, const std::vector<BatchItem>& items,
          std::atomic<size_t>& next, std::vector<InputResult>& results, BatchProgress& progress) {
  Session session;  // its memory is reused by every recording this worker decodes
  while (!Interrupted()) {
    const size_t index = next.fetch_add(1);
    if (index >= items.size()) break;
    progress.Started(items[index].input);
    const auto start = std::chrono::steady_clock::now();
    InputResult result = DecodeItemWithinMemory(options, decoder, items[index], session);
    session.Close();
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    progress.Finished(result);
    results[index] = std::move(result);  // each slot has one writer; read after the join
  }
  progress.WorkerStopped();
}

int WorkerCount(const DecodeOptions& options, size_t items) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int asked = options.jobs > 0 ? options.jobs : cores;
  return static_cast<int>(std::min(items, static_cast<size_t>(asked)));
}

}  // namespace

int RunBatchDecode(const DecodeOptions& options, DecoderChoice decoder) {
  const Result<std::vector<BatchItem>> listed =
      ListBatchItems(options.inputs, options.out_dir, options.format);
  if (!listed) {
    std::fprintf(stderr, "morvandell-cli: %s\n", TerminalSafe(listed.error().message).c_str());
    return kExitUsage;
  }
  const std::vector<BatchItem>& items = listed.value();
  if (items.empty()) {
    std::fprintf(stderr, "morvandell-cli: no recording found in the inputs\n");
    return kExitNoData;
  }
  if (const Status apart = RefuseOverwrites(items, options.report); !apart) {
    std::fprintf(stderr, "morvandell-cli: %s\n", TerminalSafe(apart.error().message).c_str());
    return kExitUsage;
  }
  // The first signal stops handing out recordings; the ones running finish and their images
  // are written whole. The table and report follow, then the deferral ends the run with
  // 128 + the signal, after removing what is still registered.
  const InterruptDeferral wind_down;

  std::vector<InputResult> results(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    results[i].input = items[i].input;
    results[i].output = items[i].output;
  }
  const int workers = WorkerCount(options, items.size());
  BatchProgress progress(items.size(), workers, stderr, isatty(fileno(stderr)) != 0);
  std::atomic<size_t> next{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < workers; ++i)
    threads.emplace_back(Work, std::cref(options), decoder, std::cref(items), std::ref(next),
                         std::ref(results), std::ref(progress));
  progress.WaitForWorkers();
  for (std::thread& thread : threads) thread.join();

  PrintBatchTable(results, stdout);
  int status = BatchExitStatus(results);
  if (!options.report.empty()) {
    const std::string json = BatchReportJson(results, Interrupted());
    const Status written = WriteFileAtomically(
        options.report, std::span(reinterpret_cast<const uint8_t*>(json.data()), json.size()));
    if (!written) {
      std::fprintf(stderr, "morvandell-cli: %s\n", TerminalSafe(written.error().message).c_str());
      status = kExitWriteFailed;
    }
  }
  if (Interrupted()) return 128 + InterruptSignal();
  return status;
}

}  // namespace morvandell::cli
