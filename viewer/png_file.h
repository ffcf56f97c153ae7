// Writes a picture as a PNG file.
#pragma once

#include <string>

#include "common/result.h"
#include "viewer/rgb_picture.h"

namespace morvandell {

// Replaces `path` with the PNG of `picture` (8-bit RGB), atomically: on failure the old file
// stays whole and the error names the path and the reason.
Status WritePng(const std::string& path, const RgbPicture& picture);

}  // namespace morvandell
