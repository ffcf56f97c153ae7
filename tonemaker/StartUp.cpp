// Start-up: the file first, then the window, then the failure over the window.
#include "StartUp.h"

#include "tone_file.h"

namespace tonemaker {

StartUp Start_Up(const std::filesystem::path& folder, const FailureReport& report) {
  const ToneSamples samples = MakeTone();
  const auto failure = ReplaceFile(folder / kToneFileName, samples);
  StartUp started{std::make_unique<FrmScale>(samples), !failure};
  started.window->show();
  if (failure) report(started.window.get(), QString::fromStdString(*failure));
  return started;
}

}  // namespace tonemaker
