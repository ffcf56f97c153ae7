// What the integration tests share: running a third-party tool or the command line in a shell,
// scratch folders and files, and the little-endian fields of the tape images they make.
#pragma once

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/unit/audio/sound_files.h"

namespace morvandell::tool_run {

using audio_test::ReadBytes;
using audio_test::ScratchDir;
using audio_test::WriteBytes;
using Bytes = std::vector<uint8_t>;

// Runs a shell command; its exit status, or -1 when it did not exit normally.
inline int Shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A path quoted for the shell (the scratch paths hold no quote).
inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// Appends the `bytes` low bytes of `value`, least significant first.
inline void AppendWord(Bytes& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace morvandell::tool_run
