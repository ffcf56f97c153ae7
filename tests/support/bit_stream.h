// Test helper: a bit stream written as a text of '0' and '1' characters.
#pragma once

#include <string_view>

#include "decoder/tape_family.h"

namespace morvandell::testing {

inline BitStream Stream(std::string_view bits) {
  BitStream stream;
  for (char c : bits) stream.push_back(c == '1' ? 1 : 0);
  return stream;
}

}  // namespace morvandell::testing
