// The argument loop shared by the sub-commands: flags, "-x VALUE" options and the inputs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/result.h"

namespace morvandell::cli {

struct ArgumentHandlers {
  // Takes a flag of the command (an option without value); false when it is none.
  std::function<bool(const std::string& flag)> flag;
  // Whether the command has this option with a value.
  std::function<bool(const std::string& option)> takes_value;
  // Reads an option and its value; an error names the option at fault.
  std::function<Status(const std::string& option, const std::string& value)> option;
};

// Walks `args` in order: "--help" and "-h" set `help`, the command's flags go to handlers.flag,
// its options with a value take the next argument, any other argument starting with '-' is an
// unknown option, and every argument that is neither is an input, kept in order. "--" ends the
// options: every argument after it is an input, a name starting with '-' too.
Status WalkArguments(const std::vector<std::string>& args, const ArgumentHandlers& handlers,
                     std::vector<std::string>& inputs, bool& help);

// The same for a command of one input: a second one is an error.
Status WalkArguments(const std::vector<std::string>& args, const ArgumentHandlers& handlers,
                     std::string& input, bool& help);

// Whether an argument is an option ("-x", "--name"); "-" alone names a file.
bool IsOption(const std::string& arg);

}  // namespace morvandell::cli
