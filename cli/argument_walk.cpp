// The sub-commands' argument loop.
#include "cli/argument_walk.h"

namespace morvandell::cli {

Status WalkArguments(const std::vector<std::string>& args, const ArgumentHandlers& handlers,
                     std::string& input, bool& help) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (handlers.flag(arg)) {
      continue;
    } else if (arg.size() > 1 && arg.front() == '-') {
      if (i + 1 >= args.size()) return Error{"option " + arg + " needs a value"};
      if (const Status read = handlers.option(arg, args[++i]); !read) return read;
    } else if (input.empty()) {
      input = arg;
    } else {
      return Error{"more than one input: '" + input + "' and '" + arg + "'"};
    }
  }
  return {};
}

}  // namespace morvandell::cli
