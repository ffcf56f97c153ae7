// Where the image writers get the bytes of a data entry's block: the block folder in the
// program, any store of bytes by key in a test.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace morvandell {

class BlockSource {
 public:
  // Whether the block of a data key has bytes stored at all (a block of one byte has none).
  virtual bool Exists(std::string_view key) const = 0;
  // The block's bytes; an error when they are stored but cannot be read.
  virtual Result<std::vector<uint8_t>> Read(std::string_view key) const = 0;

 protected:
  ~BlockSource() = default;
};

}  // namespace morvandell
