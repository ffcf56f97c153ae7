// System error texts.
#include "common/system_error.h"

#include <cstring>

namespace morvandell {

// The path is quoted exactly as given, with no escaping of quotes or other bytes.
Error SystemError(const std::string& what, const std::string& path, int error_number) {
  return Error{what + " '" + path + "': " + std::strerror(error_number)};
}

}  // namespace morvandell
