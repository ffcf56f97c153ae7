// The ordered list of what the decoders found on the tape: silences and data blocks. Data
// entries point to their bytes in the block folder through their key ("DTA" + block number).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvandell {

// Checksum verdict of a block recognised as a Spectrum header or data block.
enum class BlockCheck { None, Ok, Bad };

struct BlockEntry {
  std::string TypeText;    // "Type" column
  std::string CodesText;   // "Codes:" column
  std::string NameText;    // "Name:" column
  std::string LengthText;  // "Length:" column
  std::string Key;         // "SIL<n>" or "DTA<n>", unique within the list
  std::string Tag;         // silence: pause in ms as text; data: family code as text
  BlockCheck Check = BlockCheck::None;
  int64_t FirstSample = -1;  // data entries: samples of the recording they came from
  int64_t LastSample = -1;

  bool IsSilence() const { return Key.find("SIL") != std::string::npos; }
  bool IsData() const { return Key.find("DTA") != std::string::npos; }
  // A silence's pause in ms, or a data entry's family code: the leading number of Tag.
  int64_t TagNumber() const;
};

inline constexpr std::string_view kUndecodedName = "---";

class BlockList {
 public:
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }
  BlockEntry& Append(BlockEntry entry);
  // Inserts at a 1-based position (1..size()+1); the entries from there move down one place.
  BlockEntry& Insert(size_t position, BlockEntry entry);
  // Removes the entry at a 1-based position; out of range does nothing.
  void Remove(size_t position);
  // The entry at a 1-based position, or nullptr.
  BlockEntry* At(size_t position);
  const BlockEntry* At(size_t position) const;
  BlockEntry* FindKey(std::string_view key);
  const BlockEntry* FindKey(std::string_view key) const;
  // 1-based position of a key, 0 when absent.
  size_t PositionOf(std::string_view key) const;

  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<BlockEntry> entries_;
};

// The key for a new silence inserted by the user: "SIL" + (largest silence number + 1).
std::string Get_Sil_Index(const BlockList& list);

// Block number of a data key: the number after its first three characters (DTA12 -> 12).
int64_t BlockNumberOf(std::string_view key);

// A silence of `samples` samples found by the decoder, appended at 1-based `position`.
BlockEntry MakeDecoderSilence(int64_t samples, size_t position);

// A silence inserted by the user: 3 seconds.
BlockEntry MakeUserSilence(const BlockList& list);

}  // namespace morvandell
