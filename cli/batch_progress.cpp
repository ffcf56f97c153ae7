// Progress of a batch decode.
#include "cli/batch_progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "cli/terminal_text.h"

namespace morvandell::cli {
namespace {

// WaitForWorkers wakes at least this often, so the elapsed and remaining times move on even while
// no worker starts or finishes a recording.
constexpr auto kRedrawInterval = std::chrono::milliseconds(500);

// Minutes and seconds, truncated, with the minutes never folded into hours: 3725.9 seconds gives
// "62:05".
std::string Clock(double seconds) {
  const auto whole = static_cast<long long>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  return text;
}

std::string FileName(const std::string& path) {
  return TerminalSafe(std::filesystem::path(path).filename().string());
}

// Columns of the terminal behind `out`; 80 when the ioctl fails or reports zero columns.
size_t TerminalWidth(std::FILE* out) {
  winsize size{};
  if (ioctl(fileno(out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace

BatchProgress::BatchProgress(size_t total, int workers, std::FILE* out, bool terminal)
    : out_(out), terminal_(terminal), total_(total), running_workers_(workers) {}

void BatchProgress::Started(const std::string& input) {
  const std::lock_guard lock(mutex_);
  // Names are kept without their folders, and Finished removes the first equal name, so two
  // recordings with one file name share entries in the list.
  current_.push_back(FileName(input));
  Redraw();
}

void BatchProgress::Finished(const InputResult& result) {
  const std::lock_guard lock(mutex_);
  ++done_;
  // Skipped recordings take next to no time, so only the others pace the estimate in Line.
  if (result.status != InputStatus::Skipped) ++decoded_;
  ok_blocks_ += result.ok_blocks;
  bad_blocks_ += result.bad_blocks;
  if (const auto name = std::ranges::find(current_, FileName(result.input)); name != current_.end())
    current_.erase(name);
  const bool failed = !result.message.empty();
  // On a terminal a success only updates the progress line; elsewhere every recording gets a plain
  // line, for example "[3/10] a.wav: decoded, 12 blocks OK, 0 BAD".
  if (terminal_ && !failed) {
    Redraw();
    return;
  }
  // On a terminal a failure is kept on a line of its own above the progress line.
  if (terminal_) std::fprintf(out_, "\r\033[K");
  std::fprintf(out_, "[%zu/%zu] %s: %s", done_, total_, TerminalSafe(result.input).c_str(),
               StatusText(result.status));
  if (result.status == InputStatus::Decoded || result.status == InputStatus::SomeBad)
    std::fprintf(out_, ", %d blocks OK, %d BAD", result.ok_blocks, result.bad_blocks);
  if (failed) std::fprintf(out_, " (%s)", TerminalSafe(result.message).c_str());
  std::fprintf(out_, "\n");
  // The progress line comes back below the line just printed.
  if (terminal_) Redraw();
  std::fflush(out_);
}

void BatchProgress::WorkerStopped() {
  const std::lock_guard lock(mutex_);
  --running_workers_;
  // Wakes WaitForWorkers at once instead of after the next redraw interval.
  changed_.notify_all();
}

void BatchProgress::WaitForWorkers() {
  std::unique_lock lock(mutex_);
  // A loop, since wait_for returns on a timeout or a spurious wake as well as on a notify; Redraw
  // does nothing off a terminal.
  while (running_workers_ > 0) {
    changed_.wait_for(lock, kRedrawInterval);
    Redraw();
  }
  if (terminal_) {
    std::fprintf(out_, "\r\033[K");
    std::fflush(out_);
  }
}

std::string BatchProgress::Line() const {
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  std::string line = std::to_string(done_) + "/" + std::to_string(total_) + " done, " +
                     Clock(elapsed) + " elapsed";
  // Time left is the elapsed time per decoded recording times those not done: 60 s for 3 decoded,
  // with 4 of 10 done, gives 20 × 6 = 120 s, "2:00".
  if (decoded_ > 0)
    line += ", " +
            Clock(elapsed / static_cast<double>(decoded_) * static_cast<double>(total_ - done_)) +
            " left";
  line += ", blocks " + std::to_string(ok_blocks_) + " OK " + std::to_string(bad_blocks_) + " BAD";
  for (const std::string& name : current_) line += " | " + name;
  return line;
}

void BatchProgress::Redraw() {
  if (!terminal_) return;
  std::string line = Line();
  const size_t width = TerminalWidth(out_);
  // The line stays short of the terminal width so it never wraps and `\r` can redraw it; the
  // length is counted in bytes.
  if (line.size() >= width) line.resize(width - 1);
  std::fprintf(out_, "\r\033[K%s", line.c_str());
  std::fflush(out_);
}

}  // namespace morvandell::cli
