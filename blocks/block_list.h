// The ordered list of what the decoders found on the tape: silences and data blocks. Data
// entries point to their bytes in the block folder through their key ("DTA" + block number).
// Entries hold numbers and kinds; blocks/block_texts makes the texts the list shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "blocks/block_timings.h"
#include "common/family_code.h"

namespace morvandell {

enum class EntryKind { Silence, Data };

// The bits of a whole byte: a block's last byte plays all of them unless the tape cut it short.
inline constexpr int kWholeByteBits = 8;

// Checksum verdict of a block recognised as a Spectrum header or data block.
enum class BlockCheck { None, Ok, Bad };

// What the bit repair changed in a block whose checksum failed, as "byte.bit" offsets from
// its flag byte (bit 7 is a byte's first bit on tape): bits flipped, and the one bit a resync
// inserted or dropped (empty: none).
struct BitRepair {
  std::vector<std::string> Flipped;
  std::string Inserted;
  std::string Dropped;
};

struct BlockEntry {
  EntryKind Kind = EntryKind::Data;
  std::string Key;  // "SIL<n>" or "DTA<n>", unique within the list

  // Silences.
  int64_t PauseMs = 0;        // the pause an image gets; any number the user typed
  double ShownSeconds = 0.0;  // the duration the list shows
  bool Inserted = false;      // inserted by the user and not timed since: shown as "3, s."

  // Data entries.
  FamilyCode Family = FamilyCode::Raw;
  bool Placeholder = false;  // no silence closed a block: the whole range is this one entry
  // A stretch of signal in which the decoder found no block: it has no bytes and no verdict, and
  // its block file (when kept) holds its pulses (blocks/csw_pulses.h) for a TZX recording block.
  bool Recording = false;
  // The type a family gives its decoded blocks ("Datas" for TO7/70); empty: the usual type.
  std::string FamilyType;
  std::optional<std::string> Name;   // empty until the decoder names the block
  std::optional<int64_t> ByteCount;  // the length the list shows, once decoded
  // How many bits of the last byte the tape plays (1..8), from its high bit on; the block file
  // holds the rest of that byte as 0 bits, as a TZX turbo block stores it.
  int LastByteBits = kWholeByteBits;
  BlockCheck Check = BlockCheck::None;
  // BAD although the checksum held: the decision between 0 and 1 bits lay outside the block's
  // data, so the bytes are not the tape's.
  bool Suspect = false;
  // Why the block is BAD although its checksum held (the decision missed the data, a header of
  // another length, a length its header did not announce, ...); empty: the checksum decided.
  std::string Doubt;
  // The block was read right only at a later try of its samples (other levels, the pilot read
  // past a dropout, the bit repair): one more chance for its checksum to hold by luck.
  bool LaterTry = false;
  // That later reading agrees with the first one outside a short stretch: the try mended local
  // damage only.
  bool ReadingsAgree = false;
  // The block's timings as measured from the recording: a Spectrum block's, or a CPC record's
  // (none: not measured).
  std::optional<BlockTimings> Timings;
  // The levels that decoded the block after its checksum failed with the run's own (as
  // "trigger 1620, ignore 238"); empty: decoded with the run's levels.
  std::string RepairedWith;
  // The bits changed to make the checksum hold (none: no bit was changed).
  std::optional<BitRepair> RepairedBits;
  // Merging takes: the 1-based numbers of the takes whose bits were voted into this block, or
  // the one take it was taken from whole (empty: the block's own take).
  std::vector<int> MergedFrom;
  // A Spectrum block whose checksum failed: per bit from its flag byte on, how sure its reading
  // was (0: on the decision, 64: a clean bit, at most 255). Merging takes weighs votes by it.
  std::vector<uint8_t> BitSureness;
  int64_t FirstSample = -1;  // samples of the recording the block came from
  int64_t LastSample = -1;

  // The entry as a stretch with no block found in it: no bytes, no verdict, nothing a decoding
  // said of them.
  void MakeRecording() {
    Recording = true;
    Name.reset();
    ByteCount.reset();
    LastByteBits = kWholeByteBits;
    Check = BlockCheck::None;
    Suspect = false;
    Doubt.clear();
    LaterTry = ReadingsAgree = false;
    RepairedWith.clear();
    RepairedBits.reset();
  }

  bool IsSilence() const { return Kind == EntryKind::Silence; }
  bool IsData() const { return Kind == EntryKind::Data; }
  // A Spectrum block written with its own timings, away from the ROM's (a CPC record's timings
  // are the CDT image's business).
  bool IsTurbo() const { return Family != FamilyCode::Cpc && morvandell::IsTurbo(Timings); }
};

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

// Block number of a key: the number after its first three characters (DTA12 -> 12).
int64_t BlockNumberOf(std::string_view key);

// A silence of `samples` samples found by the decoder, appended at 1-based `position`.
BlockEntry MakeDecoderSilence(int64_t samples, size_t position);

// The samples of a silence MakeDecoderSilence made.
int64_t DecoderSilenceSamples(const BlockEntry& silence);

// A silence inserted by the user: 3 seconds.
BlockEntry MakeUserSilence(const BlockList& list);

// A data entry of a family's code, with its key; not decoded yet.
BlockEntry MakeDataEntry(std::string key, FamilyCode family);

}  // namespace morvandell
