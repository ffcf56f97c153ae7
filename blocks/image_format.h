// The kind of file a tape image is written as, chosen from its name: the one rule the window's
// "Save Binarys.", `morvandell-cli decode -o` and its batch's --format follow.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvandell {

enum class ImageFormat {
  Tzx,          // the whole list, pauses included
  Tap,          // the data blocks of the list
  Cdt,          // a TZX holding CPC records
  SingleBlock,  // the bytes of the one decoded block (.p, .k7, .bin)
};

// The format a file name's extension asks for (any case): .tzx, .tap, .cdt, or .p, .k7 and
// .bin for a single block. Empty for any other name.
std::optional<ImageFormat> ImageFormatByName(const std::string& path);

// The format a word names ("tzx", "tap" or "cdt"), as a batch's --format takes it.
std::optional<ImageFormat> ImageFormatByWord(std::string_view word);

}  // namespace morvandell
