// The text the block viewer shows for a block file: ZX81 characters for ZX81 programs, plain
// characters otherwise, cut at a fixed size, with a closing line.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/family_code.h"
#include "common/result.h"

namespace morvandell {

// Files from this size on are cut to kViewerCutBytes.
inline constexpr size_t kViewerWholeLimit = 32760;
inline constexpr size_t kViewerCutBytes = 32750;

// The viewer text of a file's bytes, as UTF-8. The ZX81 program family (5) shows each byte with
// ZX81_Char; any other family shows bytes below 32 as "_" and the others as ISO 8859-1 characters.
// The text ends with CR LF and "<EOF>", or with "<CUT: File too big to be previewed in this box.>"
// when the file was cut.
std::string ViewerText(std::span<const uint8_t> file_bytes, int64_t family);

// ViewerText of the file at `path`; the empty text for an empty path.
Result<std::string> Fill_Viewer(const std::string& path, int64_t family);

}  // namespace morvandell
