// Test support for the tape-image writers: block bytes held in memory by key, and a block list
// with its blocks made from a table of entries.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "blocks/block_list.h"
#include "blocks/block_source.h"

namespace morvandell::block_test {

using Bytes = std::vector<uint8_t>;

// Blocks by key; a broken block is there but cannot be read.
class BlockMap final : public BlockSource {
 public:
  std::map<std::string, Bytes, std::less<>> blocks;
  std::set<std::string, std::less<>> broken;

  bool Exists(std::string_view key) const override {
    return blocks.contains(key) || broken.contains(key);
  }
  Result<Bytes> Read(std::string_view key) const override {
    if (broken.contains(key)) return Error{"Cannot read block " + std::string(key)};
    const auto found = blocks.find(key);
    if (found == blocks.end()) return Error{"No block " + std::string(key)};
    return found->second;
  }
};

// One entry of a list table: a silence, or a data entry with its block (none: never stored).
struct Item {
  EntryKind kind;
  std::string key;
  int64_t pause_ms = 0;
  std::optional<Bytes> bytes;
};

inline Item Silence(std::string key, int64_t pause_ms) {
  return {EntryKind::Silence, std::move(key), pause_ms, {}};
}
inline Item Data(std::string key, std::optional<Bytes> bytes) {
  return {EntryKind::Data, std::move(key), 0, std::move(bytes)};
}

struct Tape {
  BlockList list;
  BlockMap blocks;
};

inline Tape TapeOf(const std::vector<Item>& items) {
  Tape tape;
  for (const Item& item : items) {
    BlockEntry entry = MakeDataEntry(item.key, FamilyCode::Spectrum);
    entry.Kind = item.kind;
    entry.PauseMs = item.pause_ms;
    if (item.bytes) tape.blocks.blocks[item.key] = *item.bytes;
    tape.list.Append(std::move(entry));
  }
  return tape;
}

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

}  // namespace morvandell::block_test
