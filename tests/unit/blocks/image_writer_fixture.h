// Test support for the tape-image writers: a list and its block files made from a table of
// entries, written by a writer to a private folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "blocks/tape_image.h"
#include "common/atomic_file.h"

namespace morvandell {

using Bytes = std::vector<uint8_t>;
using ImageWriter = Result<ImageReport> (*)(const BlockList&, const BlockFolder&,
                                            const std::string&);

// Distinct bytes for each block, so a block in the wrong place shows.
inline Bytes Pattern(size_t size, uint8_t seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  return bytes;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// One list entry; a data entry's bytes go to its block file.
struct Item {
  std::string key;
  std::string tag;
  Bytes bytes;
};

class ImageWriterTest : public ::testing::Test {
 protected:
  ImageWriterTest() : blocks_(BlockFolder::Create().value()), out_(BlockFolder::Create().value()) {}

  // The list of `items`, with block files for them alone.
  BlockList ListOf(const std::vector<Item>& items) {
    BlockList list;
    EXPECT_TRUE(blocks_.Kill_Tmp_files().ok());
    for (const Item& item : items) {
      BlockEntry entry;
      entry.Key = item.key;
      entry.Tag = item.tag;
      if (entry.IsData()) {
        EXPECT_TRUE(blocks_.Write(item.key, item.bytes).ok());
      }
      list.Append(std::move(entry));
    }
    return list;
  }
  Result<ImageReport> Write(ImageWriter writer, const std::vector<Item>& items) {
    return writer(ListOf(items), blocks_, Target());
  }
  std::string Target() const { return out_.Path() + "/tape.img"; }
  Bytes Written() const { return ReadWholeFile(Target()).value(); }

  BlockFolder blocks_;
  BlockFolder out_;
};

}  // namespace morvandell
