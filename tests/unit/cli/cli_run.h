// Runs the built morvandell-cli with its output captured in files of a scratch folder.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/unit/audio/sound_files.h"

namespace morvandell::cli_test {

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

inline CliRun RunCli(const std::string& args, const audio_test::ScratchDir& dir) {
  const std::string command = std::string("'") + MORVANDELL_CLI + "' " + args + " >'" +
                              (dir / "out") + "' 2>'" + (dir / "err") + "'";
  const int raw = std::system(command.c_str());
  const auto text = [](const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); };
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text(audio_test::ReadBytes(dir / "out")),
          text(audio_test::ReadBytes(dir / "err"))};
}

}  // namespace morvandell::cli_test
