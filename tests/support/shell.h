// What the tests that start programs share: running a third-party tool or the command line in a
// shell, scratch folders and files, and little-endian fields of the tape images they make.
#pragma once

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/sound_files.h"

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

// How a run of the built morvandell-cli ended, and what it printed.
struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// Runs `morvandell-cli ARGS` (arguments already quoted), its output kept in files of `dir`;
// `prefix` is shell text run first in the same shell ("ulimit -f 1;", "export TMPDIR=...;").
inline CliRun RunCli(const std::string& args, const ScratchDir& dir,
                     const std::string& prefix = "") {
  const std::string out = dir / "stdout";
  const std::string err = dir / "stderr";
  const int status = Shell(prefix + Quoted(MORVANDELL_CLI) + " " + args + " >" + Quoted(out) +
                           " 2>" + Quoted(err));
  const auto text = [](const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); };
  return {status, text(ReadBytes(out)), text(ReadBytes(err))};
}

// What a run leaves under `folder` only when it did not clean up after itself: the temporary
// files of atomic writes and staging folders (".morvandell-..."), and block folders
// ("morvandell-blocks-...").
inline std::vector<std::string> LeftBehind(const std::string& folder) {
  std::vector<std::string> left;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator walk(folder, error), end;
       !error && walk != end; walk.increment(error)) {
    const std::string name = walk->path().filename().string();
    if (name.starts_with(".morvandell-") || name.starts_with("morvandell-blocks-"))
      left.push_back(walk->path().string());
  }
  return left;
}

// Appends the `bytes` low bytes of `value`, least significant first.
inline void AppendWord(Bytes& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace morvandell::tool_run
