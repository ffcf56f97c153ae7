// tonemaker: writes a short 400 Hz test tone as a RAW file into the current directory and plots
// it. The exit status is 1 when the file could not be written.
#include <QApplication>
#include <QMessageBox>
#include <filesystem>
#include <system_error>

#include "StartUp.h"

namespace {

void ShowErrorBox(QWidget* window, const QString& message) {
  QMessageBox::critical(window, "Tone file not written!", message);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  std::error_code ignored;  // without a readable current directory the name stays relative
  const std::filesystem::path folder = std::filesystem::current_path(ignored);
  const tonemaker::StartUp started = tonemaker::Start_Up(folder, ShowErrorBox);
  return started.ExitStatus(app.exec());
}
