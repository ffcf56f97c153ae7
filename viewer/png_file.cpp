// PNG encoding through libpng's simplified interface, into memory, then one atomic write.
#include "viewer/png_file.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "common/atomic_file.h"

namespace morvandell {

// Encodes the picture with libpng's simplified API as 8-bit RGB. It rejects a pixel buffer whose
// size differs from PNG_IMAGE_SIZE for the given width and height. It then encodes twice: first
// with a null buffer, so libpng only reports the size needed, then into a vector of that size,
// trimmed to the bytes actually written. A row stride of 0 means packed rows, and only the
// finished bytes reach WriteFileAtomically.
Status WritePng(const std::string& path, const RgbPicture& picture) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  if (picture.rgb.size() != PNG_IMAGE_SIZE(image))
    return Error{"cannot write '" + path + "': the picture's pixels do not fill its size"};

  png_alloc_size_t size = 0;
  const auto encode = [&](void* memory) {
    return png_image_write_to_memory(&image, memory, &size, 0, picture.rgb.data(), 0, nullptr);
  };
  if (!encode(nullptr)) return Error{"cannot encode '" + path + "': " + image.message};
  std::vector<uint8_t> png(size);
  if (!encode(png.data())) return Error{"cannot encode '" + path + "': " + image.message};
  png.resize(size);
  return WriteFileAtomically(path, png);
}

}  // namespace morvandell
