// The sub-commands' argument loop.
#include "cli/argument_walk.h"

namespace morvandell::cli {

// "-" alone has one character, so it counts as an input file.
bool IsOption(const std::string& arg) { return arg.size() > 1 && arg.front() == '-'; }

Status WalkArguments(const std::vector<std::string>& args, const ArgumentHandlers& handlers,
                     std::vector<std::string>& inputs, bool& help) {
  bool options_ended = false;
  // An index loop, because an option with a value consumes the next argument too.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // options_ended is checked first, so after "--" even a second "--" is an input.
    if (options_ended || !IsOption(arg)) {
      inputs.push_back(arg);
    } else if (arg == "--") {
      options_ended = true;
    } else if (arg == "--help" || arg == "-h") {
      // The walk goes on after help, so a later unknown option is still an error.
      help = true;
    } else if (handlers.flag(arg)) {
      continue;
    } else if (!handlers.takes_value(arg)) {
      return Error{"unknown option " + arg};
    } else {
      if (i + 1 >= args.size()) return Error{"option " + arg + " needs a value"};
      // The next argument is taken as the value even if it starts with '-'.
      if (const Status read = handlers.option(arg, args[++i]); !read) return read;
    }
  }
  return {};
}

Status WalkArguments(const std::vector<std::string>& args, const ArgumentHandlers& handlers,
                     std::string& input, bool& help) {
  std::vector<std::string> inputs;
  if (const Status walked = WalkArguments(args, handlers, inputs, help); !walked) return walked;
  if (inputs.size() > 1)
    return Error{"more than one input: '" + inputs[0] + "' and '" + inputs[1] + "'"};
  // With no input given, `input` keeps the caller's value.
  if (!inputs.empty()) input = inputs.front();
  return {};
}

}  // namespace morvandell::cli
