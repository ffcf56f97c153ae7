// Bytes shown as characters of the Latin-1 code page (ISO 8859-1), written as UTF-8.
#pragma once

#include <cstdint>
#include <string>

namespace morvandell {

// Appends the character of `byte` in Latin-1: one UTF-8 byte below 128, two from 128 on.
inline void AppendLatin1(std::string& text, uint8_t byte) {
  if (byte < 0x80) {
    text.push_back(static_cast<char>(byte));
  } else {
    text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
    text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
  }
}

}  // namespace morvandell
