// What tonemaker does when it starts: compute the tone, write its file, show the plot.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

#include "FrmScale.h"

namespace tonemaker {

// Tells the user that the file could not be written; the real one is an error box over the
// plot window, a test records the message.
using FailureReport = std::function<void(QWidget* window, const QString& message)>;

inline constexpr int kExitFileNotWritten = 1;

struct StartUp {
  std::unique_ptr<FrmScale> window;
  bool fileWritten = false;

  // The program's exit status once its window has closed and the event loop ended with
  // `loop_status`: a file that could not be written makes it fail.
  int ExitStatus(int loop_status) const { return fileWritten ? loop_status : kExitFileNotWritten; }
};

// Writes the tone file into `folder` and shows the plot. The plot window opens whether or not
// the file could be written; a failure is reported over it.
StartUp Start_Up(const std::filesystem::path& folder, const FailureReport& report);

}  // namespace tonemaker
